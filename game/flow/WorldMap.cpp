/*
 * Marks the tiles' progress and moves the map camera along them. OpenMenu jumps straight to a
 * state, while NextLevel plays the change as a routine that ends by handing over to MapManager.
 * Both paths wrap the tile index, so play may go round the list. Awake publishes the shared
 * Instance and numbers the tiles from 1.
 */
#include "game/flow/WorldMap.h"

#include <string>

#include "game/flow/MapDragController.h"
#include "game/flow/MapManager.h"
#include "game/flow/WorldMapTile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace game {

void WorldMap::Awake() {
  Instance = this;
  for (std::size_t i = 0; i < mapTiles.size(); ++i) {
    if (mapTiles[i]) mapTiles[i]->text = std::to_string(i + 1);
  }
}

void WorldMap::OnDestroy() {
  // A newer map may have taken Instance already, so only the map still registered clears it.
  if (Instance == this) Instance = nullptr;
}

// Non-negative, so a bad saved index never reads before the list.
int WorldMap::Wrap(int index) const {
  // Signed on purpose: an unsigned count would turn a negative index into a huge number. With 5
  // tiles, 7 gives 2 and -1 gives ((-1) + 5) % 5 = 4.
  const int count = static_cast<int>(mapTiles.size());
  if (count == 0) return 0;
  return ((index % count) + count) % count;
}

platform::Vector3 WorldMap::CameraTarget(int index) const {
  const float height = camera ? camera->transform().position().y : 0.0f;
  if (mapTiles.empty() || !mapTiles[static_cast<std::size_t>(Wrap(index))]) return {0.0f, height, 0.0f};
  const platform::Vector3 tile = mapTiles[static_cast<std::size_t>(Wrap(index))]->transform().position();
  // A tile at (4, 0, 208) gives (4, height, 204).
  return {tile.x, height, tile.z - kCameraBehindTile};
}

void WorldMap::OpenMenu(int index) {
  if (mapTiles.empty()) {
    platform::Log::Error("The world map has no tiles");
    return;
  }
  if (camera) camera->transform().SetPosition(CameraTarget(index));
  SetClearStates(index);
}

void WorldMap::SetClearStates(int index) {
  // With 5 tiles, index 5 wraps to 0: the first tile is current and the other four show as not
  // cleared.
  const int current = Wrap(index);
  for (int i = 0; i < static_cast<int>(mapTiles.size()); ++i) {
    WorldMapTile* tile = mapTiles[static_cast<std::size_t>(i)];
    if (!tile) continue;
    if (i == current) {
      tile->SetCurrent(true);
    } else {
      tile->SetCleared(i < current);
      tile->SetCurrent(false);
    }
  }
}

void WorldMap::NextLevel(int index) { StartRoutine(GoToNextLevel(index)); }

platform::Routine WorldMap::GoToNextLevel(int index) {
  moving_ = true;
  if (mapTiles.empty()) {
    // Nothing to show, but the player must not be left on a locked page.
    platform::Log::Error("The world map has no tiles; starting map level {0} without the walk", index + 1);
  } else {
    index = Wrap(index);
    co_await platform::WaitSeconds{kBeforeMarkSeconds};
    const int next = Wrap(index + 1);
    if (WorldMapTile* tile = mapTiles[static_cast<std::size_t>(index)]) {
      tile->SetCleared(true);
      tile->SetCurrent(false);
    }
    // Must follow the marking of the old tile: with a single tile both are the same one, and it
    // has to end up current.
    if (WorldMapTile* tile = mapTiles[static_cast<std::size_t>(next)]) tile->SetCurrent(true);
    co_await platform::WaitSeconds{kBeforeGlideSeconds};
    if (camera) {
      const platform::Vector3 target = CameraTarget(next);
      float t = 0.0f;
      while (t < 1.0f) {
        const platform::Vector3 from = camera->transform().position();
        // Each frame covers the share t of what is left, so the glide starts slowly and speeds up.
        // At 0.25 s a frame, t runs 0, 0.25, 0.5, 0.75 and about 9% of the way remains at the end.
        camera->transform().SetPosition(from + (target - from) * platform::Mathf::Clamp01(t));
        t += platform::Time::deltaTime();
        co_await platform::NextFrame{};
      }
    }
    co_await platform::WaitSeconds{kAfterGlideSeconds};
  }
  // Reached with or without tiles, so dragging is unlocked and the level started in both cases.
  moving_ = false;
  if (MapDragController::Instance) MapDragController::Instance->SetCanDrag(true);
  if (MapManager::Instance) MapManager::Instance->GoToLevel(index + 1);
}

}  // namespace game
