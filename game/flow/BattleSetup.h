#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace game {

class GameData;
class MapManager;

// The fighting half of the game scene: the unit registry and lane strips,
// the pools, both spawners, the wave manager and the field of its current
// level. GameScene builds the menus and pages around it.
class BattleSetup {
 public:
  // Inside the caller's build scope. `progressCanvas` receives the wave
  // label, bar and timer; `map` is given the field and the levels.
  static void Build(platform::Scene& scene, GameData& data, platform::GameObject& progressCanvas, MapManager& map);
};

}  // namespace game
