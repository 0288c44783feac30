/*
 * Prints how a run ended, once as a log line for people and once as JSON on standard output for
 * other programs.
 */
#include "app/RunReport.h"

#include <cstdio>

#include "game/combat/RobotManager.h"
#include "game/economy/Player.h"
#include "game/flow/SaveStateReport.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenuManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace app {

void LogRunOutcome(platform::World& world, int frames) {
  const game::GameManager* gameManager = game::GameManager::Instance;
  const game::MainMenuManager* menu = game::MainMenuManager::Instance;
  // A missing manager prints as -1 and a missing player as money 0, so the line keeps its shape.
  // Levels count from one here: GetLevels() of 0 prints as 1.
  platform::Log::Info("Ran {0} frames: page {1}, menu page {2}, level {3}, money {4}, zombies {5}", frames,
                      gameManager ? static_cast<int>(gameManager->currentPageState) : -1,
                      menu ? static_cast<int>(menu->currentPage) : -1, game::Player::GetLevels() + 1,
                      game::Player::Instance ? game::Player::Instance->money : 0.0f,
                      game::RobotManager::ZombiesInField(world.scene()));
}

void PrintRunState(const platform::JsonRecord& restored) {
  platform::JsonRecord state;
  state["restored"] = restored;
  state["final"] = game::SaveStateReport::Capture();
  std::printf("%s\n", platform::ToCompactJson(state).c_str());
  // Pushes the line out at once, as standard output to a pipe is usually buffered.
  std::fflush(stdout);
}

}  // namespace app
