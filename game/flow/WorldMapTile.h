#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Behaviour.h"

namespace platform {
class Camera;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

struct EnemyLevelWaves;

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
  // The map page's header; the label stays below it.
  const platform::RectTransform* header = nullptr;
  // Which map level the tile stands for, from 0.
  std::size_t levelIndex = 0;

  void Update() override;
  void LateUpdate() override;

  void SetCleared(bool value);
  void SetCurrent(bool value);
  bool wobbling() const { return wobbling_; }
  // "Map 2\nNow playing", "Map 1\nCleared", "Map 3\n15 waves", and under it
  // what the level brings ("Zombie, Runner +2").
  std::string LabelText();
  // The zombie kinds of the level's waves by the names a player sees, in the
  // order they first come, at most kPreviewKinds and "+N" for the rest;
  // empty while the waves are not loaded.
  std::string KindsPreview() const;

  static constexpr std::size_t kPreviewKinds = 2;

 private:
  const EnemyLevelWaves* Level() const;

  // Worked out once: the waves do not change while the map is shown.
  std::string kinds_;
  bool wobbling_ = false;
  float wobbleTime_ = 0.0f;
};

}  // namespace game
