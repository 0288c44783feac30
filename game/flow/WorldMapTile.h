#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Behaviour.h"

namespace platform {
class Camera;
class GameObject;
class Text;
}  // namespace platform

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
  // The tile's name on the map page, kept over the tile as the map camera
  // sees it: "Map 2" and what the map level is to the player now.
  platform::Text* label = nullptr;
  const platform::Camera* camera = nullptr;
  // Which map level the tile stands for, from 0.
  std::size_t levelIndex = 0;

  void Update() override;
  void LateUpdate() override;

  void SetCleared(bool value);
  void SetCurrent(bool value);
  bool wobbling() const { return wobbling_; }
  // "Map 2\nNow playing", "Map 1\nCleared", "Map 3\n15 waves".
  std::string LabelText() const;

 private:
  bool wobbling_ = false;
  float wobbleTime_ = 0.0f;
};

}  // namespace game
