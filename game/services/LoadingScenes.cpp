/*
 * Keeps one loader alive across scenes and lets the settled privacy question load the game scene,
 * unless that scene was already asked for.
 */
#include "game/services/LoadingScenes.h"

#include "game/services/PrivacyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace game {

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
  if (Instance == this) Instance = nullptr;
}

void LoadingScenes::Init() {
  if (!isInitialized) LoadLevel(gameSceneIndex);
}

void LoadingScenes::LoadLevel(int level) {
  // Set before the load, so an OnInitialize that comes later does not load the game scene a second
  // time.
  if (level == gameSceneIndex) isInitialized = true;
  platform::World::Current().LoadScene(level);
}

}  // namespace game
