// The first-run guide through the real game scene, driven by the pointer
// input a person uses.
#include "game/flow/Tutorial.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/bases/RobotMenuManager.h"
#include "game/combat/BaseWall.h"
#include "game/combat/Robot.h"
#include "game/combat/Soldier.h"
#include "game/economy/Player.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveManager.h"
#include "game/flow/GameScene.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/RectTransform.h"
#include "support/GameSceneFixture.h"

namespace {

using game::SaveKeys;
using platform::Vector2;
using platform::Vector3;

// The analytics steps the guide sent, in order.
std::vector<std::string> Steps() {
  std::vector<std::string> steps;
  for (const platform::AnalyticsEvent& event : platform::AnalyticsService::Sent()) {
    if (event.first.rfind(game::Tutorial::kStepEvent, 0) == 0) steps.push_back(event.first);
  }
  return steps;
}

class TutorialTest : public testing_support::GameSceneFixture {
 protected:
  TutorialTest() : GameSceneFixture(false) {}

  game::Tutorial& Guide() { return *scene().FindObjectOfType<game::Tutorial>(true); }
  game::Base& FirstBase() { return *game::BaseManager::Instance->bases.front(); }
  bool Active(const std::string& name) { return InterfaceObject(name).activeInHierarchy(); }

  Vector2 OnScreen(Vector3 world) {
    const Vector3 screen = platform::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  Vector2 CentreOf(const std::string& name) {
    return InterfaceObject(name).GetComponent<platform::RectTransform>()->ScreenRect().center();
  }
  void Tap(Vector2 at) {
    platform::InputSystem& input = platform::InputSystem::Of(world);
    input.PointerDown(at);
    Frames(1);
    input.PointerUp(at);
    Frames(2);
  }
  void Press(const std::string& name) { Tap(CentreOf(name)); }
  void Drag(Vector2 from, Vector2 to) {
    platform::InputSystem& input = platform::InputSystem::Of(world);
    input.PointerDown(from);
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
      input.PointerMove(from + (to - from) * (static_cast<float>(i) / 6.0f));
      Frames(1);
    }
    input.PointerUp(to);
    Frames(2);
  }
  // The soldier on base 0 dragged out in front of the zombie the hand points at.
  bool DragSoldierOut() {
    game::Base& base = FirstBase();
    game::Soldier* soldier = base.currentSoldier;
    const game::Robot* zombie = Guide().GetFirstZombie();
    const game::BaseWall* wall = game::BaseWall::Instance;
    if (!soldier || !soldier->canDrag || !base.occupied() || !zombie || !wall) return false;
    const Vector3 spot{zombie->transform().position().x, 0.0f, (wall->soldierMinZ + wall->soldierMaxZ) * 0.5f};
    Drag(OnScreen(soldier->transform().position() + Vector3{0.0f, 1.0f, 0.0f}), OnScreen(spot));
    return true;
  }
  // Plays the guided wave with the pointer until it ends; false if it never does.
  bool PlayGuidedWave(bool* wallKeptWhole = nullptr) {
    for (int step = 0; step < 900; ++step) {
      if (gm().gameOver) return true;
      if (FirstBase().currentAmount > game::Tutorial::kHintShots) DragSoldierOut();
      Frames(6);
      const game::BaseWall* wall = game::BaseWall::Instance;
      if (wallKeptWhole && wall && wall->currentHealth < wall->maxHealth) *wallKeptWhole = false;
    }
    return false;
  }
};

TEST_F(TutorialTest, AFirstRunWalksEveryStepWithThePointerAndEndsPlayed) {
  Seconds(game::GameScene::kSettleSeconds);
  EXPECT_EQ(Steps(), std::vector<std::string>{"Tutorial Step: 0:0"});
  EXPECT_TRUE(Active("Tutorial Intro"));
  EXPECT_FALSE(gm().gameOver);
  EXPECT_FLOAT_EQ(game::Player::Instance->money, 11.0f);

  Press("Tutorial Start");
  EXPECT_FALSE(Active("Tutorial Intro"));
  EXPECT_TRUE(Active("Gameplay Tutorial"));
  ASSERT_EQ(Guide().zombies.size(), 2u);
  EXPECT_EQ(FirstBase().currentAmount, game::Tutorial::kHintShots);
  // The hand waits for more shots than the three given.
  EXPECT_FALSE(Guide().tutorialHand->activeSelf());
  Seconds(3.0f);
  EXPECT_TRUE(Active("Tutorial Hand Image"));

  bool wallWhole = true;
  ASSERT_TRUE(PlayGuidedWave(&wallWhole));
  EXPECT_TRUE(wallWhole);
  EXPECT_EQ(store.GetInt(SaveKeys::tutorialPlayedKey), 1);
  EXPECT_EQ(Steps().size(), 2u);

  // Collect the wave's coins; the guide takes over on the menu.
  Seconds(1.0f);
  Press("Collect");
  Seconds(2.5f);
  EXPECT_TRUE(Active("Upgrade Tutorial"));
  EXPECT_TRUE(Active("Tutorial Hand Image"));

  Tap(OnScreen(FirstBase().currentSoldier->transform().position() + Vector3{0.0f, 1.0f, 0.0f}));
  game::RobotMenuManager& robotMenu = *game::RobotMenuManager::Instance;
  ASSERT_TRUE(robotMenu.IsMenuOpen());
  for (int press = 0; press < 5 && robotMenu.upgradeButtonHand->activeInHierarchy(); ++press) {
    Press("Base Upgrade Button");
  }
  Frames(2);
  EXPECT_TRUE(robotMenu.closeButtonHand->activeInHierarchy());
  EXPECT_EQ(Steps().size(), 3u);

  Press("Robot Menu Close");
  Frames(3);
  EXPECT_TRUE(Active("Tutorial Hand Rect"));
  Press("Battle");
  Seconds(0.3f);
  // The pointer has moved onto the play button.
  EXPECT_TRUE(InterfaceObject("Play").GetComponent<platform::RectTransform>()->ScreenRect().Contains(
      CentreOf("Tutorial Hand Rect")));

  Press("Play");
  Frames(2);
  EXPECT_FALSE(gm().gameOver);
  EXPECT_FALSE(Guide().gameObject().activeSelf());
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Tutorial Step: 0:0", "Tutorial Step: 1:0", "Tutorial Step: 2:0",
                                               "Tutorial Step: 3:0"}));
  EXPECT_EQ(store.GetInt(SaveKeys::tutorialPlayedKey), 1);
}

}  // namespace
