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
  EXPECT_FALSE(Active("Play Again")) << "the guided wave offers no give-up";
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
  const int levelBefore = FirstBase().Level();
  EXPECT_TRUE(robotMenu.upgradeButtonHand->activeInHierarchy()) << "the guide points at an upgrade it can pay";
  for (int press = 0; press < 5 && robotMenu.upgradeButtonHand->activeInHierarchy(); ++press) {
    Press("Base Upgrade Button");
  }
  Frames(2);
  EXPECT_GT(FirstBase().Level(), levelBefore) << "the press the guide asked for upgraded base 0";
  EXPECT_GE(game::Player::Instance->money, 0.0f);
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

// A guided wave ended by the zombies falling, not by the pointer.
void KillTheGuidedZombies(game::Tutorial& guide) {
  for (game::Robot* zombie : guide.zombies) {
    if (!zombie->isDeath) zombie->TakeDamage(1e6f, zombie->transform().position());
  }
}

TEST_F(TutorialTest, OnceTheWaveIsDoneEverySaveKeepsStoringThePlayedKey) {
  Seconds(game::GameScene::kSettleSeconds);
  Press("Tutorial Start");
  KillTheGuidedZombies(Guide());
  Seconds(0.5f);
  ASSERT_TRUE(gm().gameOver);
  ASSERT_TRUE(Guide().gameObject().activeSelf());
  ASSERT_EQ(store.GetInt(SaveKeys::tutorialPlayedKey), 1);
  // The guide is still leading the player to the upgrade; a save in between
  // (a money change, a pause) must not take the 1 back.
  game::SaveManager::Instance->Save();
  EXPECT_EQ(store.GetInt(SaveKeys::tutorialPlayedKey), 1);
}

// Only the guided wave's real end counts: the X is not there to press, and a
// wave left by any other way leaves the guide unplayed, without its step.
TEST_F(TutorialTest, LeavingTheGuidedWaveNeverMarksTheGuidePlayed) {
  Seconds(game::GameScene::kSettleSeconds);
  Press("Tutorial Start");
  Seconds(1.0f);
  ASSERT_FALSE(Active("Play Again"));
  Press("Play Again");
  Frames(2);
  EXPECT_FALSE(gm().gameOver) << "a tap where the X stands elsewhere gives nothing up";
  EXPECT_FALSE(Active("Give Up Confirm"));

  gm().PlayAgain();
  Seconds(2.0f);
  EXPECT_TRUE(gm().gameOver);
  EXPECT_FALSE(store.HasKey(SaveKeys::tutorialPlayedKey) && store.GetInt(SaveKeys::tutorialPlayedKey) == 1);
  game::SaveManager::Instance->Save();
  EXPECT_NE(store.GetInt(SaveKeys::tutorialPlayedKey, 0), 1);
  EXPECT_EQ(Steps(), std::vector<std::string>{"Tutorial Step: 0:0"});
  EXPECT_FALSE(Active("Upgrade Tutorial"));
}

TEST_F(TutorialTest, TheWallIsWholeAfterEveryHitOfTheGuidedWave) {
  Seconds(game::GameScene::kSettleSeconds);
  Press("Tutorial Start");
  game::BaseWall& wall = *game::BaseWall::Instance;
  for (const float damage : {1.0f, 50.0f, wall.maxHealth * 2.0f}) {
    wall.TakeDamage(damage, wall.transform().position());
    EXPECT_FLOAT_EQ(wall.currentHealth, wall.maxHealth) << damage;
  }
  Frames(2);
  EXPECT_FALSE(gm().gameOver);
}

// The hint runs to its end before the next starts: the hand sets off from the
// base once per round (two seconds), never again in the middle of one.
TEST_F(TutorialTest, OneHandHintRunsAtATimeWhileTheSoldierWaitsOnItsBase) {
  Seconds(game::GameScene::kSettleSeconds);
  Press("Tutorial Start");
  platform::Transform& hand = Guide().tutorialHand->transform();
  const Vector3 start = FirstBase().transform().position();
  for (int frame = 0; frame < 10 * 60 && !Guide().tutorialHand->activeSelf(); ++frame) Frames(1);
  ASSERT_TRUE(Guide().tutorialHand->activeSelf());
  // Out and back once: the first hint ends with the drag, and the hints
  // that follow start from the guide's own loop.
  ASSERT_TRUE(DragSoldierOut());
  game::Base& base = FirstBase();
  for (int frame = 0; frame < 40 * 60 && !(base.occupied() && base.currentAmount > game::Tutorial::kHintShots + 1);
       ++frame) {
    Frames(1);
  }
  ASSERT_TRUE(base.occupied());
  ASSERT_NE(Guide().GetFirstZombie(), nullptr);
  // Each start puts the hand back on the base: a jump back toward it.
  int departures = 0;
  float previous = (hand.position() - start).magnitude();
  Vector3 endOfRound = hand.position();
  for (int frame = 0; frame < 6 * 60; ++frame) {
    const Vector3 before = hand.position();
    Frames(1);
    const float distance = (hand.position() - start).magnitude();
    if (distance < previous - 0.5f) {
      ++departures;
      endOfRound = before;
    }
    previous = distance;
  }
  EXPECT_GE(departures, 2);
  EXPECT_LE(departures, 3);
  // Each round ends on the lane of the zombie nearest base 0.
  EXPECT_NEAR(endOfRound.z, Guide().data->handTarget.z, 1e-3f);
  EXPECT_NEAR(endOfRound.x, Guide().firstZombie->transform().position().x, 1e-3f);
}

TEST_F(TutorialTest, TheNearestZombieIgnoresDeadAndInactiveOnes) {
  Seconds(game::GameScene::kSettleSeconds);
  Press("Tutorial Start");
  std::vector<game::Robot*>& zombies = Guide().zombies;
  ASSERT_EQ(zombies.size(), 2u);
  game::Robot* nearer = zombies[0];
  game::Robot* farther = zombies[1];
  EXPECT_EQ(Guide().GetFirstZombie(), nearer);
  nearer->isDeath = true;
  EXPECT_EQ(Guide().GetFirstZombie(), farther);
  nearer->isDeath = false;
  nearer->gameObject().SetActive(false);
  EXPECT_EQ(Guide().GetFirstZombie(), farther);
  farther->gameObject().SetActive(false);
  EXPECT_EQ(Guide().GetFirstZombie(), nullptr);
}

// What the stored key holds when the load runs: only 1 means played.
class TutorialKeyTest : public TutorialTest, public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(TutorialKeyTest, OnlyAStoredOneRemovesTheGuideAtLoad) {
  if (GetParam()) store.SetInt(SaveKeys::tutorialPlayedKey, *GetParam());
  Seconds(game::GameScene::kSettleSeconds);
  const bool played = GetParam() == 1;
  EXPECT_EQ(Guide().gameObject().activeSelf(), !played);
  EXPECT_EQ(Active("Tutorial Intro"), !played);
  EXPECT_EQ(gm().gameOver, played);
  EXPECT_EQ(Steps().empty(), played);
  EXPECT_EQ(Guide().settingsButton->localScale().x, played ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(StoredValues, TutorialKeyTest,
                         ::testing::Values(std::optional<int>{}, std::optional<int>{0}, std::optional<int>{1},
                                           std::optional<int>{2}));

}  // namespace
