#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

class BaseBarricada;
class BaseManager;
class Player;

// A new map level starts afresh: every base back to its first state (only
// base 0 unlocked, the Pistol alone owned) and the barricade at level 0. The
// wallet is kept, and raised to the authored start money when it holds less.
// Also shows the notice that a map level was cleared.
class NextLevelManager : public platform::Behaviour {
 public:
  // The scene's registry, barricade and wallet when unset.
  BaseManager* baseManager = nullptr;
  BaseBarricada* barricade = nullptr;
  Player* player = nullptr;
  std::int32_t nextLevelStartMoney = 0;
  platform::GameObject* levelClearedNotification = nullptr;

  void OnEnable() override;

  // The reset at the start of a map level.
  void NextLevel();
  void DisableLevelClearedNotification();
};

}  // namespace game
