#pragma once

#include <filesystem>
#include <string>

#include "game/economy/SaveManager.h"
#include "game/presentation/LoadingScreen.h"

namespace platform {
class Scene;
class World;
}  // namespace platform

namespace game {

class GameData;

// The game scene: the long-lived managers, the menu with its three pages,
// the play header, the result pages and the battle (BattleSetup). The scene's layout lives here, as
// code, where an editor would otherwise keep it.
class GameScene {
 public:
  static constexpr int kIndex = 0;
  // Game time from the scene's load until the stored progress is back (its
  // load rebuilds the field) and the loading cover has gone. Code that drives
  // the scene itself (the simulator, tests, benchmarks) waits this long first.
  static constexpr float kSettleSeconds = SaveManager::kLoadDelay + LoadingScreen::kFadeSeconds + 0.05f;

  // Registers the scene and the engine systems the game needs. `data` has
  // been loaded into this world's scene and outlives the world.
  static void Register(platform::World& world, GameData& data);

  // Start-up, the same for the window, headless runs, the simulator, tests
  // and benchmarks: loads `data` from `folder` into the world's scene,
  // registers this scene and loads it. A front end adds its own systems
  // (renderer, sound device) first. False, with the data's message, when the
  // data does not load; nothing is registered then.
  static bool Start(platform::World& world, GameData& data, const std::filesystem::path& folder,
                    std::string* error);
  static void Build(platform::Scene& scene, GameData& data);
};

}  // namespace game
