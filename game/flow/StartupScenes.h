#pragma once

#include <filesystem>
#include <string>

namespace platform {
class World;
}

namespace game {

class GameData;

// How the app starts: the start-up scene with the privacy managers and the
// terms page (ConsentScene), whose loader brings in the game scene at once,
// before the first frame, so the menus are there from the start and the
// terms page stands over them while the player is being asked. The window
// and --headless start this way; the simulator, tests and benchmarks that
// only play use GameScene::Start.
class StartupScenes {
 public:
  // False, with the data's message, when the data does not load.
  static bool Start(platform::World& world, GameData& data, const std::filesystem::path& folder,
                    std::string* error);
};

}  // namespace game
