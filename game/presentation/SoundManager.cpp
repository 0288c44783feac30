#include "game/presentation/SoundManager.h"

namespace game {

void SoundManager::Awake() { Instance = this; }

void SoundManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
