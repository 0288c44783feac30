/*
 * Keeps one instance across scene loads and logs a line at start. A later copy destroys its
 * object, and OnDestroy checks Instance so that copy cannot clear the survivor's pointer.
 */
#include "game/services/ContextScreenManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

void ContextScreenManager::Awake() {
  if (Instance && Instance != this) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().scene().DontDestroyOnLoad(gameObject());
}

void ContextScreenManager::Start() {
  platform::Log::Info("Tracking authorization skipped: this platform has no tracking prompt.");
}

void ContextScreenManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
