#pragma once

namespace platform {
class Scene;
class World;
}  // namespace platform

namespace game {

// The game scene: the long-lived managers, the menu with its three pages,
// the play header and the result pages. The scene's layout lives here, as
// code, where an editor would otherwise keep it.
class GameScene {
 public:
  static constexpr int kIndex = 0;

  // Registers the scene and the engine systems the game needs.
  static void Register(platform::World& world);
  static void Build(platform::Scene& scene);
};

}  // namespace game
