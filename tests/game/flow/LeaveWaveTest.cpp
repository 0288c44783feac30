/*
 * Checks that leaving a wave part way clears the field, so that neither zombies, bullets nor
 * pending spawns reach the menu or the next attempt. The main test starts a wave, leaves it at
 * different moments by playing again or repeating, then plays a whole first wave and counts what
 * appears. The others check that soldiers return to their bases, that the wave timer stops, and
 * that the close button goes once a level is decided.
 */
#include <vector>

#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletManager.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotManager.h"
#include "game/combat/Soldier.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/WaveManager.h"
#include "game/waves/WaveTimer.h"
#include "platform/core/Transform.h"
#include "support/GameSceneFixture.h"

namespace {

using game::GameManager;
using game::Robot;
using game::WaveManager;

// The first wave of a fresh game: four basic zombies, the first a second
// after play and then one every five seconds.
constexpr int kFirstWaveZombies = 4;
// The fourth zombie comes at 1 + 3 * 5 = 16 seconds; the half second on top keeps the check clear
// of that moment.
constexpr float kFirstWaveSpawnedSeconds = 1.0f + 3 * 5.0f + 0.5f;

class LeaveWaveTest : public testing_support::GameSceneFixture {
 protected:
  LeaveWaveTest() { Seconds(1.0f); }  // past the start-up load

  template <typename T>
  std::vector<T*> Active() {
    std::vector<T*> found;
    scene().ForEachBehaviour([&found](platform::Behaviour& behaviour) {
      // Objects that are inactive, themselves or through a parent, are left out, so an object that
      // merely still exists in the scene does not count as being in play.
      if (auto* t = dynamic_cast<T*>(&behaviour); t && t->gameObject().activeInHierarchy()) found.push_back(t);
    });
    return found;
  }
  std::vector<Robot*> Zombies() {
    std::vector<Robot*> zombies;
    for (Robot* robot : Active<Robot>()) {
      if (robot->isEnemy) zombies.push_back(robot);
    }
    return zombies;
  }
  game::Base& FirstBase() { return *game::BaseManager::Instance->bases.front(); }
};

// Left before spawning began, with two zombies walking, and with one of them
// just shot down and a bullet on its way, or repeated: every time the next
// attempt meets exactly its own wave.
TEST_F(LeaveWaveTest, TheNextAttemptMeetsOnlyItsOwnWave) {
  struct Case {
    const char* name;
    // Zombies come at 1, 6, 11 and 16 seconds, so 0.5 leaves before the first one and 7 leaves
    // with two out.
    float playSeconds;
    bool shootBeforeLeaving;
    void (GameManager::*leave)();
  };
  for (const Case& c : {Case{"before spawning", 0.5f, false, &GameManager::PlayAgain},
                        Case{"two walking", 7.0f, false, &GameManager::PlayAgain},
                        Case{"one falling, a bullet flying", 7.0f, true, &GameManager::PlayAgain},
                        Case{"two walking, repeated", 7.0f, false, &GameManager::RepeatLevel}}) {
    SCOPED_TRACE(c.name);
    WaveManager::Instance->StartWave();
    Seconds(c.playSeconds);
    if (c.shootBeforeLeaving) {
      const std::vector<Robot*> zombies = Zombies();
      ASSERT_EQ(zombies.size(), 2u);
      // Ten times the full health makes sure the hit is fatal, so the level is left while this
      // zombie is falling.
      zombies[0]->TakeDamage(zombies[0]->maxHealth * 10.0f, {});
      game::BulletManager::Instance->ShootAtTarget(zombies[1], 0.0f, game::BulletManager::BulletType::PlayerBullet,
                                                   FirstBase().transform().position());
      Frames(1);
      ASSERT_FALSE(Active<game::Bullet>().empty());
    }

    (gm().*c.leave)();
    Frames(1);
    EXPECT_EQ(gm().currentPageState, GameManager::PageState::MainMenu);
    EXPECT_TRUE(Zombies().empty());
    EXPECT_TRUE(Active<game::Bullet>().empty());
    EXPECT_TRUE(game::RobotManager::Instance->enemyRobots.empty());
    Seconds(3.0f);  // nothing spawns on the menu
    EXPECT_TRUE(Zombies().empty());

    int spawned = 0;
    // Counting spawns as well as survivors tells two failures apart: a spawner still running from
    // the last attempt raises the count, while a leftover zombie shows up in the lists.
    const platform::EventToken token = game::EnemyRobotSpawner::OnZombieSpawned.Subscribe([&](Robot*) { ++spawned; });
    WaveManager::Instance->StartWave();
    Seconds(kFirstWaveSpawnedSeconds);
    platform::EventToken copy = token;
    // The handler holds a reference to the local counter, so it must be removed before this round
    // ends. The token is const, hence the copy.
    game::EnemyRobotSpawner::OnZombieSpawned.Unsubscribe(copy);
    EXPECT_EQ(spawned, kFirstWaveZombies);
    EXPECT_EQ(Zombies().size(), static_cast<std::size_t>(kFirstWaveZombies));
    EXPECT_EQ(game::RobotManager::Instance->enemyRobots.size(), static_cast<std::size_t>(kFirstWaveZombies));

    // Ends the wave just counted, so the next case starts from an empty field.
    gm().PlayAgain();
    Frames(1);
  }
}

TEST_F(LeaveWaveTest, SoldiersStandOnTheirBasesAndTheWaveStops) {
  WaveManager::Instance->StartWave();
  Seconds(3.0f);
  game::Base& base = FirstBase();
  ASSERT_NE(base.currentSoldier, nullptr);
  game::Soldier& soldier = *base.currentSoldier;
  soldier.transform().SetPosition({1.0f, 0.0f, 4.0f});  // out in the field
  const game::WaveTimer* timer = scene().FindObjectOfType<game::WaveTimer>();
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(timer->time);

  gm().PlayAgain();
  // Read without running a frame: the soldier is back and the timer stopped by the time the call
  // returns.
  EXPECT_EQ(soldier.transform().position(), base.soldierStartPosition->position());
  EXPECT_FALSE(timer->time);
  EXPECT_TRUE(gm().gameOver);
  EXPECT_EQ(gm().currentPageState, GameManager::PageState::MainMenu);
  Seconds(3.0f);
  EXPECT_EQ(base.currentAmount, 0) << "the base loads no shots on the menu";
  EXPECT_EQ(soldier.transform().position(), base.soldierStartPosition->position());
}

TEST_F(LeaveWaveTest, TheCloseButtonGoesWhenTheLevelIsDecided) {
  WaveManager::Instance->StartWave();
  EXPECT_TRUE(gm().playAgainButton->activeSelf());
  gm().LevelFinish(false);
  // The button goes at the finish itself, while the result page is still to open.
  EXPECT_FALSE(gm().playAgainButton->activeSelf());
}

}  // namespace
