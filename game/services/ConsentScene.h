#pragma once

namespace platform {
class Scene;
class World;
}  // namespace platform

namespace game {

// The start-up scene: the privacy managers and the terms page, all kept
// across scene loads, and the loader that brings in the game scene.
class ConsentScene {
 public:
  static constexpr int kIndex = 1;
  // Drawn over every page of the game while it is up.
  static constexpr int kSortingOrder = 100;

  static void Register(platform::World& world, int gameSceneIndex);
  static void Build(platform::Scene& scene, int gameSceneIndex);
};

}  // namespace game
