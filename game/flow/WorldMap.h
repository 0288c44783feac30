#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
}

namespace game {

class WorldMapTile;

// The row of map-level tiles seen through the map camera: which are cleared,
// which one is being played, and the walk from a cleared tile to the next.
class WorldMap : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<WorldMap> Instance;

  // Pauses of the walk to the next tile, and the depth the camera keeps
  // below a tile so the tile sits above the middle of a portrait screen.
  static constexpr float kBeforeMarkSeconds = 0.5f;
  static constexpr float kBeforeGlideSeconds = 0.5f;
  static constexpr float kAfterGlideSeconds = 1.0f;
  static constexpr float kCameraBehindTile = 4.0f;

  platform::GameObject* camera = nullptr;
  // In map order, one per map level.
  std::vector<WorldMapTile*> mapTiles;

  void Awake() override;
  void OnDestroy() override;

  // Puts the camera over tile `index` (taken round the list) and marks every tile.
  void OpenMenu(int index);
  // Tiles before `index` cleared, after it not yet, `index` itself current.
  void SetClearStates(int index);
  // Marks tile `index` cleared, glides to the next one and starts its level.
  void NextLevel(int index);
  // Over tile `index`, at the camera's own height.
  platform::Vector3 CameraTarget(int index) const;
  bool moving() const { return moving_; }

 private:
  platform::Routine GoToNextLevel(int index);
  int Wrap(int index) const;

  bool moving_ = false;
};

}  // namespace game
