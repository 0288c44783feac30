#pragma once

#include <string>
#include <vector>

#include "game/economy/SaveKeys.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/flow/MainMenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Event.h"
#include "platform/core/Transform.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Haptics.h"
#include "support/WorldFixture.h"

namespace testing_support {

// Counts raises of an event and the frame of each, for as long as it lives.
template <typename... Args>
class RaiseCounter {
 public:
  explicit RaiseCounter(platform::Event<Args...>& event) : event_(event) {
    token_ = event_.Subscribe([this](Args...) { frames.push_back(platform::Time::frameCount()); });
  }
  ~RaiseCounter() { event_.Unsubscribe(token_); }
  RaiseCounter(const RaiseCounter&) = delete;
  RaiseCounter& operator=(const RaiseCounter&) = delete;

  int count() const { return static_cast<int>(frames.size()); }
  std::vector<int> frames;

 private:
  platform::Event<Args...>& event_;
  platform::EventToken token_;
};

// The real game scene on a headless world, started (one frame run), with
// the engine-wide services reset so each test begins alike.
class GameSceneFixture : public WorldFixture {
 protected:
  // `pastTutorial`: a player who has seen the first-run guide, on the plain
  // main menu (the guide's own tests start without it).
  explicit GameSceneFixture(bool pastTutorial = true) {
    // A player with vibration on (a fresh install has it off), so the
    // haptic record shows what a phone would play.
    store.SetInt("Vibration", 1);
    if (pastTutorial) store.SetInt(game::SaveKeys::tutorialPlayedKey, 1);
    // Answered (agreed), as an app test's data folder is.
    store.SetInt(game::SaveKeys::consentKey, 1);
    platform::Haptics::SetEnabled(true);
    platform::Haptics::ClearRecord();
    platform::AnalyticsService::ClearSent();
    std::string error;
    EXPECT_TRUE(game::GameScene::Start(world, data, game::GameData::DefaultFolder(), &error)) << error;
    Frames(1);
  }

  game::GameManager& gm() { return *game::GameManager::Instance; }
  game::MainMenuManager& menu() { return *game::MainMenuManager::Instance; }
  platform::GameObject& Object(const std::string& name) { return *scene().Find(name); }
  bool Shown(const std::string& name) { return scene().Find(name) != nullptr; }
  // Any interface object, shown or not (Find sees active ones only).
  platform::GameObject& InterfaceObject(const std::string& name) {
    platform::Transform* found = FindUnder(Object("Canvas").transform(), name);
    EXPECT_NE(found, nullptr) << name;
    return found ? found->gameObject() : Object("Canvas");
  }

  game::GameData data;

 private:
  static platform::Transform* FindUnder(platform::Transform& parent, const std::string& name) {
    for (platform::Transform* child : parent.children()) {
      if (child->gameObject().name() == name) return child;
      if (platform::Transform* found = FindUnder(*child, name)) return found;
    }
    return nullptr;
  }
};

}  // namespace testing_support
