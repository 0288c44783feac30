#include "app/HeadlessGame.h"

#include <cstdio>
#include <string>

#include "app/AppSession.h"
#include "game/combat/RobotManager.h"
#include "game/economy/Player.h"
#include "game/economy/SaveManager.h"
#include "game/economy/SaveStateReport.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/flow/StartupScenes.h"
#include "game/flow/MainMenuManager.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerScript.h"
#include "platform/render/Screen.h"
#include "platform/store/Json.h"

namespace app {

int RunHeadless(const AppOptions& options, const platform::PointerScript* script) {
  const AppSession session(options);
  if (!session.usable()) return AppSession::kFolderInUseExitCode;
  game::GameData data;  // outlives the world, whose templates read it
  platform::World world;
  platform::InputSystem& input = platform::InputSystem::Of(world);
  std::string error;
  if (!game::StartupScenes::Start(world, data, options.assets, &error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return 1;
  }
  // Subscribed after the scene's owners, so it sees what they restored.
  platform::JsonRecord restored;
  const platform::Subscription onLoad =
      game::SaveManager::OnLoad.Listen([&restored] { restored = game::SaveStateReport::Capture(); });
  platform::HeadlessClock clock(world);
  for (int frame = 0; frame < options.frames; ++frame) {
    if (script) script->Feed(platform::Time::frameCount() + 1, input, platform::Screen::height());
    clock.Frames(1);
  }

  const game::GameManager* gameManager = game::GameManager::Instance;
  const game::MainMenuManager* menu = game::MainMenuManager::Instance;
  platform::Log::Info("Ran {0} frames: page {1}, menu page {2}, level {3}, money {4}, zombies {5}", options.frames,
                      gameManager ? static_cast<int>(gameManager->currentPageState) : -1,
                      menu ? static_cast<int>(menu->currentPage) : -1, game::Player::GetLevels() + 1,
                      game::Player::Instance ? game::Player::Instance->money : 0.0f,
                      game::RobotManager::ZombiesInField(world.scene()));
  world.Quit();
  // Last, so a restart can be checked from outside: what the load brought
  // back (null when the run ended before it) and the state at the end.
  platform::JsonRecord state;
  state["restored"] = restored;
  state["final"] = game::SaveStateReport::Capture();
  std::printf("%s\n", platform::ToCompactJson(state).c_str());
  return 0;
}

}  // namespace app
