#include "game/services/LoadingScenes.h"

#include "game/economy/SaveKeys.h"
#include "game/services/PrivacyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Settings.h"

namespace game {

namespace {

bool Answered() { return platform::Settings::Store().HasKey(SaveKeys::consentKey); }

}  // namespace

void LoadingScenes::Awake() {
  if (Instance && Instance != this) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().scene().DontDestroyOnLoad(gameObject());
}

void LoadingScenes::OnEnable() {
  Listen(PrivacyManager::OnInitialize, [this] { Init(); });
}

void LoadingScenes::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  // The clock is the game's: a start-up that goes away leaves it running.
  if (holdingTime_) platform::Time::SetTimeScale(1.0f);
}

void LoadingScenes::Init() {
  if (!isInitialized) LoadLevel(gameSceneIndex);
}

void LoadingScenes::LoadLevel(int level) {
  if (level == gameSceneIndex) isInitialized = true;
  platform::World::Current().LoadScene(level);
  if (level == gameSceneIndex && !holdingTime_ && !Answered()) StartRoutine(HoldTimeUntilAnswered());
}

platform::Routine LoadingScenes::HoldTimeUntilAnswered() {
  holdingTime_ = true;
  // Held again at every frame's end, as the menus write the scale too (the
  // settings panel resumes the game whenever it closes, as it does when the
  // main menu first shows): the next frame's clock still stands. The answer
  // is stored the moment it is given (Accept, Decline, or a player outside
  // the Union).
  while (!Answered()) {
    platform::Time::SetTimeScale(0.0f);
    co_await platform::EndOfFrame{};
  }
  holdingTime_ = false;
  platform::Time::SetTimeScale(1.0f);
}

}  // namespace game
