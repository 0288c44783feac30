#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "game/services/ConsentScene.h"
#include "game/services/PrivacyManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/Consent.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/WebRequestPump.h"
#include "support/LoopbackServer.h"
#include "support/WorldFixture.h"

namespace testing_support {

// The start-up scene on a headless world, with the service addresses a test
// sets (loopback only) and the engine-wide answer reset before and after.
// Frames are paced against the real clock so a loopback server's answer,
// which takes real time, arrives within the look-ups' frame-counted bounds.
class ConsentFixture : public WorldFixture {
 protected:
  ConsentFixture() {
    platform::WebRequestPump::Of(world);
    platform::Consent::Reset();
  }
  ~ConsentFixture() override {
    platform::ServiceSettings::Install({});
    platform::Consent::Reset();
  }

  static constexpr int kEmptyScene = game::ConsentScene::kIndex + 1;

  // Builds the scene after the test has set the addresses and the store; the
  // scene the answer leads to is an empty one.
  void Launch(platform::ServiceSettings services = {}) {
    platform::ServiceSettings::Install(std::move(services));
    world.RegisterScene(kEmptyScene, [](platform::Scene&) {});
    game::ConsentScene::Register(world, kEmptyScene);
    world.LoadScene(game::ConsentScene::kIndex);
  }

  void PacedFrames(int count) {
    for (int i = 0; i < count; ++i) {
      Frames(1);
      testing_support::PaceFrame();
    }
  }
  // Paced frames until done says so, at most `limit`; the frames run.
  int PacedFramesUntil(const std::function<bool()>& done, int limit) {
    int frames = 0;
    while (!done() && frames < limit) {
      PacedFrames(1);
      ++frames;
    }
    return frames;
  }

  game::PrivacyManager& privacy() { return *game::PrivacyManager::Instance; }
  bool TermsShown() { return privacy().firstLaunchOption->activeSelf(); }
};

}  // namespace testing_support
