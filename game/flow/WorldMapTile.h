#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

// One map level's tile on the world map: its number, three markers (cleared,
// not yet cleared, the one being played) and a wobble while it is current.
class WorldMapTile : public platform::Behaviour {
 public:
  // How far the current tile leans each way, in degrees, and how many times
  // a second it rocks.
  static constexpr float kWobbleDegrees = 8.0f;
  static constexpr float kWobblePerSecond = 1.5f;

  std::string text;
  platform::GameObject* cleared = nullptr;
  platform::GameObject* uncleared = nullptr;
  platform::GameObject* current = nullptr;

  void Update() override;

  void SetCleared(bool value);
  void SetCurrent(bool value);
  bool wobbling() const { return wobbling_; }

 private:
  bool wobbling_ = false;
  float wobbleTime_ = 0.0f;
};

}  // namespace game
