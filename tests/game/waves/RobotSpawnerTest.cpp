/*
 * Exercises the pools behind the player and zombie spawners: how they are filled on creation,
 * which unit a request gets, and what is done to that unit before it is returned. A test builds a
 * spawner through the fixture, asks it for units and then reads the queues, the records and the
 * scene directly. Queues are reached through two dictionaries, one keyed by robot type and one by
 * zombie type, which may lead to the same queue. Whether a unit can be handed out again follows
 * from its active, idle and dead state, so tests set those fields by hand to stage a past life.
 */
#include <vector>

#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/RobotSpawner.h"
#include "game/waves/SpawnPoints.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "game/waves/SpawnerFixture.h"

namespace {

using game::EnemyRobotSpawner;
using game::RobotSpawner;
using platform::LogLevel;
using platform::Quaternion;
using platform::Vector3;

class RobotSpawnerTest : public testing_support::SpawnerFixture {
 protected:
  // The order of the list matters: both kinds are Basic as zombies, so the first one listed owns
  // that shared key. The names must match templates registered by the fixture. With the default
  // pool of one, a second request for a kind whose unit is still out has to create another.
  RobotSpawner& PlayerSpawner(int poolSize = 1) {
    return MakeSpawner<RobotSpawner>({{"Robot_Pistol", &pistol}, {"Robot_BurstRifle", &rifle}}, poolSize);
  }
  EnemyRobotSpawner& ZombieSpawner(int poolSize = 1) {
    return MakeSpawner<EnemyRobotSpawner>({{"Zombie_Basic", &basic}, {"Zombie_Fast", &fast}}, poolSize);
  }
};

TEST_F(RobotSpawnerTest, CreationFillsOneQueueOfInactiveChildrenPerType) {
  RobotSpawner& spawner = ZombieSpawner(3);

  ASSERT_EQ(spawner.zombieDictionary.size(), 2u);
  for (const ZombieType type : {ZombieType::Basic, ZombieType::Fast}) {
    // The dictionary holds pointers to queues, which is what lets two keys share one. The
    // reference taken here shows later changes too, because units are moved and added inside the
    // same queue.
    const RobotSpawner::RobotQueue& queue = *spawner.zombieDictionary.at(type);
    ASSERT_EQ(queue.size(), 3u);
    for (const Robot* robot : queue) {
      EXPECT_FALSE(robot->gameObject().activeSelf());
      EXPECT_EQ(robot->transform().parent(), &spawner.transform());
      EXPECT_EQ(robot->robotStats->zombieType, type);
    }
  }
  // Two kinds with three units each give six children. A larger count would mean that some unit
  // was built outside its queue.
  EXPECT_EQ(CountUnits(spawner), 6);
}

TEST_F(RobotSpawnerTest, EachQueueIsRegisteredUnderBothOfItsTypesFirstComeFirstServed) {
  RobotSpawner& player = PlayerSpawner();
  RobotSpawner& zombies = ZombieSpawner();

  // Player robots are Basic as zombies; the pistol came first.
  EXPECT_EQ(player.zombieDictionary.size(), 1u);
  // Compares the pointers and not the contents, so it proves that both keys lead to one queue. A
  // unit taken through either key is therefore gone for the other as well.
  EXPECT_EQ(player.zombieDictionary.at(ZombieType::Basic), player.robotDictionary.at(RobotType::Pistol));
  EXPECT_NE(player.robotDictionary.at(RobotType::BurstRifle), player.robotDictionary.at(RobotType::Pistol));
  // Every zombie is RobotType Zombie; the Basic queue came first.
  EXPECT_EQ(zombies.robotDictionary.size(), 1u);
  EXPECT_EQ(zombies.robotDictionary.at(RobotType::Zombie), zombies.zombieDictionary.at(ZombieType::Basic));
}

// Creation order decides the outcome: the first player spawner claims the static instance, and the
// second finds it taken and builds neither queues nor children. The zombie spawner comes last and
// still fills its pools, so the rule of one instance must not be applied to it.
TEST_F(RobotSpawnerTest, TheFirstPlayerSpawnerIsTheInstanceAndADuplicateStaysEmpty) {
  RobotSpawner& first = PlayerSpawner();
  RobotSpawner& second = PlayerSpawner();
  EnemyRobotSpawner& zombies = ZombieSpawner();

  EXPECT_EQ(RobotSpawner::Instance, &first);
  EXPECT_TRUE(second.robotDictionary.empty());
  EXPECT_EQ(CountUnits(second), 0);
  EXPECT_FALSE(zombies.robotDictionary.empty());
}

// The pool holds one unit per kind. The first request takes it, and as it is then active and alive
// the second request must build a new one. That unit joins the queue and the spawner's children,
// so it can be reused later like those made at creation.
TEST_F(RobotSpawnerTest, ABusyPoolMakesANewUnitThatStandsInTheQueueOnce) {
  RobotSpawner& spawner = ZombieSpawner();
  const RobotSpawner::RobotQueue& queue = *spawner.zombieDictionary.at(ZombieType::Basic);
  Robot* const pooled = queue.front();

  Robot* first = spawner.SpawnZombieRobot(ZombieType::Basic, 1, {}, Quaternion::identity());
  Robot* second = spawner.SpawnZombieRobot(ZombieType::Basic, 1, {}, Quaternion::identity());

  EXPECT_EQ(first, pooled);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(CountUnits(spawner), 3);  // Basic: two, Fast: one
  // The full order is compared because a unit queued twice could later be handed out to two
  // callers at once. The new unit stands behind the one already in use.
  EXPECT_EQ(std::vector<Robot*>(queue.begin(), queue.end()), (std::vector<Robot*>{first, second}));
  EXPECT_EQ(second->transform().parent(), &spawner.transform());
}

// Guards against looking at the head of the queue alone. With units 0, 1 and 2 handed out and only
// 1 and 2 finished, the next two requests must pass over unit 0 and return 1 and then 2, without
// growing the pool.
TEST_F(RobotSpawnerTest, ABusyHeadDoesNotHideTheFreeUnitsBehindIt) {
  RobotSpawner& spawner = ZombieSpawner(3);
  const RobotSpawner::RobotQueue& queue = *spawner.zombieDictionary.at(ZombieType::Basic);
  std::vector<Robot*> wave;
  for (int i = 0; i < 3; ++i) wave.push_back(spawner.SpawnZombieRobot(ZombieType::Basic, 1, {}, Quaternion::identity()));
  // The oldest keeps walking; the two after it shrank away dead.
  for (Robot* dead : {wave[1], wave[2]}) {
    // Both changes are needed to free the unit: a dead unit that is still active counts as busy,
    // and so does an inactive one that is neither dead nor idle.
    dead->isDeath = true;
    dead->gameObject().SetActive(false);
  }

  Robot* next = spawner.SpawnZombieRobot(ZombieType::Basic, 1, {}, Quaternion::identity());
  Robot* after = spawner.SpawnZombieRobot(ZombieType::Basic, 1, {}, Quaternion::identity());

  EXPECT_EQ(next, wave[1]);
  EXPECT_EQ(after, wave[2]);
  EXPECT_EQ(CountUnits(spawner), 6);  // three of each kind, none made on request
  EXPECT_EQ(std::vector<Robot*>(queue.begin(), queue.end()), wave);
}

// The table spells out one condition: a unit is free when it is inactive and also idle or dead.
// Being inactive is not enough, since a caller may have asked for a unit without activating it and
// still be holding it.
TEST_F(RobotSpawnerTest, AUnitIsReusedOnlyOnceItIsPutAwayAndDoneWith) {
  struct Case {
    const char* name;
    bool active;
    bool idle;
    bool dead;
    bool reused;
  };
  for (const Case c : {Case{"put away idle", false, true, false, true},
                       Case{"shrunk away after dying", false, false, true, true},
                       Case{"still fighting", true, false, false, false},
                       Case{"dying on the field", true, false, true, false},
                       Case{"kept inactive by its owner", false, false, false, false}}) {
    // A fresh spawner for each case starts with exactly one Fast unit, so the queue size
    // afterwards tells reuse (1) from creation (2) without leftovers from the case before.
    RobotSpawner& spawner = ZombieSpawner();
    Robot* first = spawner.SpawnZombieRobot(ZombieType::Fast, 1, {}, Quaternion::identity());
    ASSERT_NE(first, nullptr);
    first->gameObject().SetActive(c.active);
    first->idle = c.idle;
    first->isDeath = c.dead;

    Robot* next = spawner.SpawnZombieRobot(ZombieType::Fast, 1, {}, Quaternion::identity());
    EXPECT_EQ(next == first, c.reused) << c.name;
    EXPECT_EQ(spawner.zombieDictionary.at(ZombieType::Fast)->size(), c.reused ? 1u : 2u) << c.name;
  }
}

TEST_F(RobotSpawnerTest, AReusedUnitIsNotReachedByHandlesFromItsLastLife) {
  RobotSpawner& spawner = ZombieSpawner();
  Robot* first = spawner.SpawnZombieRobot(ZombieType::Fast, 1, {}, Quaternion::identity());
  ASSERT_NE(first, nullptr);
  // The handle has to be taken before the second request, because reuse gives the same object a
  // new one. Code that kept the old handle then resolves it to null instead of acting on a unit
  // that has begun another life.
  const platform::ObjectHandle lastLife = first->gameObject().handle();
  first->isDeath = true;
  first->gameObject().SetActive(false);

  Robot* next = spawner.SpawnZombieRobot(ZombieType::Fast, 1, {}, Quaternion::identity());
  ASSERT_EQ(next, first);
  EXPECT_EQ(scene().Resolve(lastLife), nullptr);
  EXPECT_EQ(scene().Resolve(next->gameObject().handle()), &next->gameObject());
}

TEST_F(RobotSpawnerTest, ATypeWithoutAPoolWarnsAndHandsOutNothing) {
  RobotSpawner& player = PlayerSpawner();
  RobotSpawner& zombies = ZombieSpawner();
  // Counted after both spawners have filled their pools, so a difference at the end could only
  // come from the failed requests below.
  const int before = scene().ObjectCount();

  EXPECT_EQ(zombies.SpawnZombieRobot(ZombieType::Tank, 1, {}, Quaternion::identity()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ZombiePool with type 'Tank' doesn't exist."));

  EXPECT_EQ(player.SpawnRobot(RobotType::Sniper, {}, true), nullptr);
  // This overload's result is not looked at; the warning and the unchanged object count show that
  // it handed out nothing.
  player.SpawnRobot(RobotType::MachineGun, 1, {}, Quaternion::identity());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "RobotPool with type 'Sniper' doesn't exist."));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "RobotPool with type 'MachineGun' doesn't exist."));
  EXPECT_EQ(scene().ObjectCount(), before);
}

TEST_F(RobotSpawnerTest, ZombiesArePlacedTurnedActivatedAndSetUpAtTheirLevel) {
  RobotSpawner& spawner = ZombieSpawner();
  const Vector3 position{1.5f, 0.0f, 20.0f};
  const Quaternion rotation = Quaternion::Euler(0.0f, 90.0f, 0.0f);

  Robot* robot = spawner.SpawnZombieRobot(ZombieType::Basic, 3, position, rotation);

  ASSERT_NE(robot, nullptr);
  EXPECT_TRUE(robot->gameObject().activeSelf());
  ExpectAt(*robot, position);
  EXPECT_EQ(robot->transform().rotation(), rotation);
  // The stats list a single level, so the value for level 3 is asked from the same method instead
  // of being written out. The test then holds whatever the growth per level is.
  EXPECT_FLOAT_EQ(robot->maxHealth, basic.GetLevelStats(3).maxHealth);
  EXPECT_FLOAT_EQ(robot->currentHealth, robot->maxHealth);
  // Only the unit in play is registered. The pooled units still waiting under the spawner must not
  // appear among the enemies.
  EXPECT_EQ(registry->enemyRobots, std::vector<Robot*>{robot});
}

TEST_F(RobotSpawnerTest, APlacedRobotMayStayInactiveAndIsNotSetUp) {
  RobotSpawner& spawner = PlayerSpawner();
  const Vector3 position{-2.0f, 0.0f, 3.0f};
  // Units are children of the spawner, so a turned spawner reveals a rotation that was set locally
  // or not at all: the unit would then face 45 degrees instead of identity.
  spawner.transform().SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));

  std::vector<Robot*> robots;
  // The inactive request comes first on purpose. Its unit is neither idle nor dead, so with a pool
  // of one the second request must get a different robot.
  for (const bool enable : {false, true}) {
    Robot* robot = spawner.SpawnRobot(RobotType::BurstRifle, position, enable);
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->gameObject().activeSelf(), enable);
    ExpectAt(*robot, position);
    EXPECT_EQ(robot->transform().rotation(), Quaternion::identity());
    EXPECT_EQ(robot->robotStats, &rifle);
    robots.push_back(robot);
  }
  // The inactive one belongs to its caller now, and nothing set it up.
  EXPECT_NE(robots[1], robots[0]);
  EXPECT_FLOAT_EQ(robots[0]->maxHealth, 0.0f);
}

TEST_F(RobotSpawnerTest, APlayerSpawnerRecordsItsLastTenHandOutsAndAnnouncesEach) {
  RobotSpawner& spawner = PlayerSpawner();
  std::vector<Robot*> announced;
  platform::EventToken token = RobotSpawner::OnRobotSpawned.Subscribe([&](Robot* r) { announced.push_back(r); });

  std::vector<Robot*> handedOut;
  std::vector<float> times;
  // Eleven requests overflow the record by one. The oldest entry is dropped, so entry 0 holds
  // hand-out 1 and entry 9 holds hand-out 10. Advancing a frame each time gives the entries
  // different timestamps.
  for (int i = 0; i < 11; ++i) {
    Frames(1);
    times.push_back(platform::Time::time());
    handedOut.push_back(spawner.SpawnRobot(RobotType::Pistol, {}, true));
  }
  // The event is static and the callback refers to locals of this test, so the subscription must
  // end before they go out of scope.
  RobotSpawner::OnRobotSpawned.Unsubscribe(token);

  EXPECT_EQ(announced, handedOut);
  ASSERT_EQ(spawner.recentPlayerActions.size(), RobotSpawner::kMaxRecentPlayerActions);
  for (std::size_t i = 0; i < spawner.recentPlayerActions.size(); ++i) {
    EXPECT_EQ(spawner.recentPlayerActions[i].robot, handedOut[i + 1]);
    EXPECT_FLOAT_EQ(spawner.recentPlayerActions[i].timestamp, times[i + 1]);
  }
}

TEST_F(RobotSpawnerTest, TheZombieSpawnerKeepsNoPlayerRecord) {
  EnemyRobotSpawner& spawner = ZombieSpawner();
  int announced = 0;
  platform::EventToken token = RobotSpawner::OnRobotSpawned.Subscribe([&](Robot*) { ++announced; });

  spawner.SpawnZombieRobot(ZombieType::Basic, 1, Vector3{});
  // RobotType Zombie leads to the Basic queue here. This is the same kind of call that a player
  // spawner records and announces, so the difference lies in the spawner and not in the method
  // used.
  spawner.SpawnRobot(RobotType::Zombie, {}, true);
  RobotSpawner::OnRobotSpawned.Unsubscribe(token);

  EXPECT_EQ(announced, 0);
  EXPECT_TRUE(spawner.recentPlayerActions.empty());
}

TEST_F(RobotSpawnerTest, APoolAuthoredEmptyStillHandsOutUnits) {
  // A pool size of zero still creates a queue for each kind. An empty queue leads to a new unit,
  // whereas a kind without a queue gives null.
  RobotSpawner& spawner = ZombieSpawner(0);

  Robot* robot = spawner.SpawnZombieRobot(ZombieType::Fast, 2, {}, Quaternion::identity());

  ASSERT_NE(robot, nullptr);
  EXPECT_TRUE(robot->gameObject().activeSelf());
  EXPECT_EQ(robot->robotStats, &fast);
}

TEST_F(RobotSpawnerTest, ASpawnPointAsksThePlayerSpawnerForAnActiveUnitWhereItStands) {
  RobotSpawner& spawner = PlayerSpawner();
  auto& point = Create("point").AddComponent<game::SpawnPoints>();
  point.type = RobotType::BurstRifle;
  point.transform().SetPosition({4.0f, 0.0f, -1.0f});

  point.SpawnRobot();

  // The spawn point is given no spawner and its result is not used here, so the newest entry in
  // the player spawner's record is the way to find the unit.
  const Robot* robot = spawner.recentPlayerActions.back().robot;
  EXPECT_EQ(robot->robotStats, &rifle);
  EXPECT_TRUE(robot->gameObject().activeSelf());
  ExpectAt(*robot, point.Position());
}

TEST_F(RobotSpawnerTest, TheSoldierPreviewShowsAndHidesTheDisplayCopyOfItsKind) {
  RobotSpawner& spawner = PlayerSpawner();
  platform::GameObject& model = scene().CreateObject("PistolModel", &spawner.transform());
  model.SetActive(false);
  spawner.soldierMeshes[RobotType::Pistol] = &model;
  const Vector3 spot{0.0f, 1.0f, -6.0f};

  EXPECT_EQ(spawner.SpawnSoldierMesh(RobotType::Pistol, spot), &model);
  EXPECT_TRUE(model.activeSelf());
  EXPECT_LT(Vector3::Distance(model.transform().position(), spot), 1e-4f);
  spawner.ReturnSoldierMesh(RobotType::Pistol);
  EXPECT_FALSE(model.activeSelf());

  // No model was entered for this kind, so showing it yields null and hiding it must do nothing.
  EXPECT_EQ(spawner.SpawnSoldierMesh(RobotType::Sniper, spot), nullptr);
  spawner.ReturnSoldierMesh(RobotType::Sniper);
}

}  // namespace
