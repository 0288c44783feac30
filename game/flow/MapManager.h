#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

// Shows and hides the world map when the main menu enters or leaves its map
// page. The map's tiles and camera glide live with the map itself.
class MapManager : public platform::Behaviour {
 public:
  static inline MapManager* Instance = nullptr;

  platform::GameObject* worldMap = nullptr;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  void OpenMenu();
  void CloseMenu();
};

}  // namespace game
