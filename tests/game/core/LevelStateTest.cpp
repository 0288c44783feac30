/*
 * Verifies that the shared level and menu states are the live manager objects themselves, not
 * copies of them. Each test creates a manager, changes it directly, reads the change through the
 * static state, then destroys the object and expects the pointer to be null again. Since these
 * pointers are static, one left behind would dangle into later tests.
 */
#include "game/core/LevelState.h"

#include <gtest/gtest.h>

#include "game/core/MenuState.h"
#include "game/flow/ConfigButton.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/WorldFixture.h"

namespace {

using game::LevelState;
using game::MenuState;

// The subsystems read the level and the menu through these states; they must
// be the game manager's and the main menu's own, for as long as those live.
class LevelStateTest : public testing_support::WorldFixture {};

TEST_F(LevelStateTest, TheLevelStateIsTheGameManagersWhileItLives) {
  EXPECT_EQ(LevelState::Current, nullptr);
  platform::GameObject& object = Create("game");
  auto& manager = object.AddComponent<game::GameManager>();
  ASSERT_EQ(LevelState::Current, &manager);

  manager.gameOver = false;
  EXPECT_FALSE(LevelState::Current->gameOver);
  // Comparing addresses shows there is a single event under two names, so a listener on either
  // hears both.
  EXPECT_EQ(&game::GameManager::OnLevelEnd, &LevelState::OnLevelEnd);

  scene().Destroy(object);
  // The pointers are checked after a frame has run, which gives the destruction time to complete.
  Frames(1);
  EXPECT_EQ(LevelState::Current, nullptr);
  EXPECT_EQ(game::GameManager::Instance, nullptr);
}

TEST_F(LevelStateTest, TheMenuStateIsTheMainMenusAndTheSettingsFlagIsTheButtons) {
  platform::GameObject& object = Create("menu");
  auto& menu = object.AddComponent<game::MainMenuManager>();
  ASSERT_EQ(MenuState::Current, &menu);
  menu.currentPage = game::MainMenuManager::PageState::UpgradeMenu;
  EXPECT_TRUE(MenuState::OnUpgradeTab());
  menu.currentPage = game::MainMenuManager::PageState::Battle;
  EXPECT_FALSE(MenuState::OnUpgradeTab());

  // The settings flag is static and follows the button alone; the menu takes no part in it.
  auto& settings = Create("settings").AddComponent<game::ConfigButton>();
  settings.OpenConfig();
  EXPECT_TRUE(MenuState::settingsOpen);
  settings.CloseConfig();
  EXPECT_FALSE(MenuState::settingsOpen);

  scene().Destroy(object);
  Frames(1);
  EXPECT_EQ(MenuState::Current, nullptr);
  // With no menu alive the query must answer false instead of following the null pointer.
  EXPECT_FALSE(MenuState::OnUpgradeTab());
}

}  // namespace
