/*
 * Covers the enemy side's spawner: handing out pooled zombies, storing its play times, shifting
 * its stance when bases fall, and sizing its pools from a level's waves. A spawned zombie ends up
 * both in its kind's queue in zombieDictionary and in the registry's enemyRobots, and the tests
 * read either list to see what a call did. The static instance points to the newest spawner, and
 * stored counters are read when a spawner is created, so the store must be filled first. The later
 * tests build spawners with empty pools to watch them grow.
 */
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/combat/UnitCatalog.h"
#include "game/combat/UnitKinds.h"
#include "game/flow/UnitTemplates.h"
#include "game/economy/SaveKeys.h"
#include "game/flow/GameManager.h"
#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/RobotSpawner.h"
#include "game/waves/SpawnerFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {

using game::EnemyRobotSpawner;
using game::RobotSpawner;
using game::SaveKeys;
using platform::LogLevel;
using platform::Quaternion;
using platform::Vector3;
using Stance = EnemyRobotSpawner::Stance;

// Writes through the pointer when it resumes, so the flag must outlive the routine or the routine
// must be stopped first.
platform::Routine SetAfterHalfASecond(bool* flag) {
  co_await platform::WaitSeconds{0.5f};
  *flag = true;
}

class EnemyRobotSpawnerTest : public testing_support::SpawnerFixture {
 protected:
  // One zombie of each kind is made up front, so a fresh spawner owns two units.
  EnemyRobotSpawner& Spawner(std::string name = "EnemyRobotSpawner") {
    return MakeSpawner<EnemyRobotSpawner>({{"Zombie_Basic", &basic}, {"Zombie_Fast", &fast}}, 1, std::move(name));
  }

  // What the wave loop gets: it only sees the spawner, so the zombie is the
  // one the registry gained.
  Robot* SpawnThroughInstance(ZombieType type, int level, Vector3 position) {
    const std::size_t before = registry->enemyRobots.size();
    EnemyRobotSpawner::instance->SpawnZombieRobot(type, level, position);
    // An unchanged size means nothing was spawned. Returning back() without this check would pass
    // off an older zombie as the new one.
    return registry->enemyRobots.size() > before ? registry->enemyRobots.back() : nullptr;
  }
};

TEST_F(EnemyRobotSpawnerTest, TheLastOneCreatedIsTheInstanceAndThePlayerSpawnerIsUntouched) {
  EnemyRobotSpawner& first = Spawner("first");
  EXPECT_EQ(EnemyRobotSpawner::instance, &first);
  EnemyRobotSpawner& second = Spawner("second");

  EXPECT_EQ(EnemyRobotSpawner::instance, &second);
  // The two spawners have separate static pointers; creating an enemy spawner must not fill the
  // player's.
  EXPECT_EQ(RobotSpawner::Instance, nullptr);
  EXPECT_FALSE(first.zombieDictionary.empty());
  EXPECT_FALSE(second.zombieDictionary.empty());
}

TEST_F(EnemyRobotSpawnerTest, TheWaveLoopsCallHandsOutAnActiveSetUpRegisteredZombie) {
  Spawner();
  const Vector3 position{-1.0f, 0.0f, 18.0f};

  Robot* zombie = SpawnThroughInstance(ZombieType::Fast, 4, position);

  ASSERT_NE(zombie, nullptr);
  // The same stats object, not an equal copy, which also proves that Fast was not mixed up with
  // Basic.
  EXPECT_EQ(zombie->robotStats, &fast);
  EXPECT_TRUE(zombie->gameObject().activeSelf());
  EXPECT_FALSE(zombie->idle);
  ExpectAt(*zombie, position);
  EXPECT_FLOAT_EQ(zombie->maxHealth, fast.GetLevelStats(4).maxHealth);
  EXPECT_FLOAT_EQ(zombie->currentHealth, zombie->maxHealth);
  // The zombie on the field stays in its kind's queue, at the back, so the pool still owns it
  // while it is out.
  EXPECT_EQ(zombie, EnemyRobotSpawner::instance->zombieDictionary.at(ZombieType::Fast)->back());
}

TEST_F(EnemyRobotSpawnerTest, EveryZombieFacesThePlayerWhereverItAndTheSpawnerStand) {
  struct Case {
    Vector3 position;
    float spawnerYaw;
  };
  EnemyRobotSpawner& spawner = Spawner();
  const Quaternion facing = Quaternion::Euler(0.0f, 180.0f, 0.0f);
  // The spawner is turned as well as the zombie placed, so a rotation taken from or added to the
  // spawner's own would fail. With one Basic made up front and none put away, the later cases also
  // cover zombies the pool had to add.
  for (const Case c : {Case{{0.0f, 0.0f, 20.0f}, 0.0f}, Case{{-3.5f, 0.0f, 25.0f}, 0.0f},
                       Case{{2.0f, 1.0f, -4.0f}, 90.0f}, Case{{7.0f, 0.0f, 30.0f}, 180.0f}}) {
    spawner.transform().SetRotation(Quaternion::Euler(0.0f, c.spawnerYaw, 0.0f));
    Robot* zombie = SpawnThroughInstance(ZombieType::Basic, 1, c.position);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->transform().rotation(), facing) << c.position.x << " " << c.spawnerYaw;
    ExpectAt(*zombie, c.position);
  }
}

TEST_F(EnemyRobotSpawnerTest, TheStoredCountersAreReadAtCreationWithTheirDefaults) {
  {
    const EnemyRobotSpawner& fresh = Spawner("fresh");
    EXPECT_FLOAT_EQ(fresh.lastSpawnedTime, 0.0f);
    EXPECT_FLOAT_EQ(fresh.totalInGameTime, 0.0f);
    EXPECT_EQ(fresh.baseDestroyCounter, 0);
    // Not the same field as lastSpawnedTime above: SpawnRobot stamps lastSpawnTime, while
    // lastSpawnedTime is the one kept in the store.
    EXPECT_FLOAT_EQ(fresh.lastSpawnTime, -999999.0f);
    EXPECT_EQ(fresh.currentStance, Stance::Normal);
  }
  // The keys are spelled out here instead of taken from SaveKeys, so a change to a key's text,
  // which would lose the values already stored under it, fails this test.
  store.SetFloat("lastSpawnTime______00000000000000000000", 12.5f);
  store.SetFloat("TotalInGameTime___000", 340.25f);
  store.SetInt("BaseDestroyed_000", -2);

  const EnemyRobotSpawner& loaded = Spawner("loaded");

  EXPECT_FLOAT_EQ(loaded.lastSpawnedTime, 12.5f);
  EXPECT_FLOAT_EQ(loaded.totalInGameTime, 340.25f);
  EXPECT_EQ(loaded.baseDestroyCounter, -2);
}

TEST_F(EnemyRobotSpawnerTest, PauseAndQuitWriteBothTimes) {
  struct Case {
    const char* name;
    void (*trigger)(EnemyRobotSpawner&);
    bool writes;
  };
  for (const Case c : {Case{"pause", [](EnemyRobotSpawner& s) { s.OnApplicationPause(true); }, true},
                       Case{"resume", [](EnemyRobotSpawner& s) { s.OnApplicationPause(false); }, false},
                       Case{"quit", [](EnemyRobotSpawner& s) { s.OnApplicationQuit(); }, true}}) {
    // Cleared for each case, so a key found afterwards was written by this trigger and not by the
    // case before.
    store.DeleteAll();
    EnemyRobotSpawner& spawner = Spawner(c.name);
    spawner.lastSpawnedTime = 7.5f;
    spawner.totalInGameTime = 99.0f;

    c.trigger(spawner);

    // The resume case expects both keys to be absent, which also shows that creating a spawner
    // writes neither time.
    EXPECT_EQ(store.HasKey(SaveKeys::lastSpawntimeKey), c.writes) << c.name;
    EXPECT_EQ(store.HasKey(SaveKeys::totalInGameTimeKey), c.writes) << c.name;
    if (!c.writes) continue;
    EXPECT_FLOAT_EQ(store.GetFloat(SaveKeys::lastSpawntimeKey), 7.5f) << c.name;
    EXPECT_FLOAT_EQ(store.GetFloat(SaveKeys::totalInGameTimeKey), 99.0f) << c.name;
  }
}

// The stances climb from SuperWeak through Defensive and Normal to Aggressive, one step at a time.
// An enemy loss raises the stance when the stored count is odd, and sets the counter to stored + 1
// without storing it. A player's loss lowers the stance and stores the count less one.
TEST_F(EnemyRobotSpawnerTest, ADestroyedBaseMovesTheStanceByTheStoredCount) {
  struct Step {
    bool isEnemy;
    Stance stance;
    int counter;
    int stored;
  };
  struct Case {
    const char* name;
    int stored;
    Stance start;
    std::vector<Step> steps;
  };
  // First case: the stored 3 is odd, so Normal becomes Aggressive and the counter 4. The store
  // still holds 3, so the second loss gives 4 again and the stance stays at its cap. The player's
  // loss then takes 3 to 2 and stores it. The negative case matters because -1 % 2 is -1 in C++,
  // so a test for a remainder of 1 would miss it.
  const std::vector<Case> cases = {
      {"odd count raises the stance, capped",
       3,
       Stance::Normal,
       {{true, Stance::Aggressive, 4, 3}, {true, Stance::Aggressive, 4, 3}, {false, Stance::Normal, 2, 2}}},
      {"even count leaves it", 2, Stance::Normal, {{true, Stance::Normal, 3, 2}}},
      {"a negative odd count raises it", -1, Stance::Defensive, {{true, Stance::Normal, 0, -1}}},
      {"a player's loss lowers it down to the floor",
       1,
       Stance::Defensive,
       {{false, Stance::SuperWeak, 0, 0}, {false, Stance::SuperWeak, -1, -1}}},
  };
  for (const Case& c : cases) {
    // Stored before the spawner is made, so both its creation and the first step start from this
    // count.
    store.SetInt(SaveKeys::baseDestroyKey, c.stored);
    EnemyRobotSpawner& spawner = Spawner(c.name);
    spawner.currentStance = c.start;
    for (const Step& step : c.steps) {
      spawner.BaseDestroyed(step.isEnemy);
      EXPECT_EQ(spawner.currentStance, step.stance) << c.name;
      EXPECT_EQ(spawner.baseDestroyCounter, step.counter) << c.name;
      EXPECT_EQ(store.GetInt(SaveKeys::baseDestroyKey), step.stored) << c.name;
    }
  }
}

TEST_F(EnemyRobotSpawnerTest, ADestroyedBaseCallsOffTheEnemysOwnSpawns) {
  EnemyRobotSpawner& spawner = Spawner();
  bool ran = false;
  spawner.pendingEnemySpawns = {RobotType::Pistol, RobotType::Sniper};
  spawner.spawnedCount = 4;
  // Left alone, the routine would set the flag after half a second. The test waits a full second,
  // so a flag still false means the routine was stopped and not merely late.
  spawner.enemySpawnCoro = spawner.StartRoutine(SetAfterHalfASecond(&ran));

  spawner.BaseDestroyed(true);
  Seconds(1.0f);

  EXPECT_TRUE(spawner.pendingEnemySpawns.empty());
  EXPECT_EQ(spawner.spawnedCount, 0);
  EXPECT_FALSE(ran);
}

TEST_F(EnemyRobotSpawnerTest, SpawnRobotStampsTheTimeAnnouncesItThenSpawns) {
  EnemyRobotSpawner& spawner = Spawner();
  spawner.totalInGameTime = 42.0f;
  // Holds the registry's size at each announcement. A single 0 proves both that the event was
  // raised once and that it came before the zombie was registered.
  std::vector<std::size_t> unitsWhenAnnounced;
  platform::EventToken token = EnemyRobotSpawner::OnEnemyRobotSpawned.Subscribe(
      [&] { unitsWhenAnnounced.push_back(registry->enemyRobots.size()); });

  spawner.SpawnRobot(RobotType::Zombie, 2, {0.0f, 0.0f, 10.0f}, Quaternion::identity());
  // The event is static and outlives the test, while the listener captures a local vector by
  // reference, so it must be removed here.
  EnemyRobotSpawner::OnEnemyRobotSpawned.Unsubscribe(token);

  // The stamp is the accumulated play time, 42, not the engine's clock.
  EXPECT_FLOAT_EQ(spawner.lastSpawnTime, 42.0f);
  EXPECT_EQ(unitsWhenAnnounced, std::vector<std::size_t>{0});
  ASSERT_EQ(registry->enemyRobots.size(), 1u);
  // The general Zombie type comes out as the basic kind.
  EXPECT_EQ(registry->enemyRobots[0]->robotStats, &basic);
}

TEST_F(EnemyRobotSpawnerTest, WavesFinishedLogsAndRewindsTheWaveIndex) {
  EnemyRobotSpawner& spawner = Spawner();
  spawner.currentWaveIndex = 6;

  spawner.WavesFinished();

  EXPECT_TRUE(log.Contains(LogLevel::Info, "Waves finished"));
  EXPECT_EQ(spawner.currentWaveIndex, 0);
}

TEST_F(EnemyRobotSpawnerTest, PlayTimeAddsTheRealTimeSinceTheLastSum) {
  EnemyRobotSpawner& spawner = Spawner();
  spawner.totalInGameTime = 100.0f;
  Seconds(2.0f);
  const auto first = static_cast<float>(platform::Time::realtimeSinceStartup());

  spawner.UpdateTotalInGameTime();
  // A new spawner has summed nothing yet, so the first call adds the whole real time since
  // startup.
  EXPECT_FLOAT_EQ(spawner.totalInGameTime, 100.0f + first);
  EXPECT_FLOAT_EQ(spawner._lastIncrementedTime, first);

  Seconds(1.0f);
  const auto second = static_cast<float>(platform::Time::realtimeSinceStartup());
  spawner.UpdateTotalInGameTime();
  // The second call adds just the difference: 100 + first + (second - first) is 100 + second. With
  // first at 2 and second at 3 that is 103; adding the whole clock again would give 105.
  EXPECT_FLOAT_EQ(spawner.totalInGameTime, 100.0f + second);
}

TEST_F(EnemyRobotSpawnerTest, TheGamesOwnZombieTemplatesSpawnEveryKind) {
  std::string error;
  // The callback accepts whatever name it is asked about, so loading depends on the data file
  // alone and the error text explains a failure.
  const std::optional<game::UnitCatalog> catalog = game::UnitCatalog::Load(
      std::string(LANEHOLD_DATA_DIR) + "/units.json", [](std::string_view) { return true; }, &error);
  ASSERT_TRUE(catalog) << error;
  // The templates are registered before the spawner is made, because its units refer to them by
  // template name.
  game::UnitTemplates::Register(scene(), *catalog);
  std::vector<Unit> units;
  for (const ZombieType kind : game::UnitKinds::zombies) {
    units.emplace_back(game::UnitTemplates::TemplateName(kind), catalog->FindZombie(kind));
  }
  EnemyRobotSpawner& spawner = MakeSpawner<EnemyRobotSpawner>(units, 2);

  for (const ZombieType kind : game::UnitKinds::zombies) {
    Robot* zombie = SpawnThroughInstance(kind, 2, {0.0f, 0.0f, 20.0f});
    ASSERT_NE(zombie, nullptr) << game::UnitKinds::Name(kind);
    EXPECT_EQ(zombie->robotStats, catalog->FindZombie(kind));
    EXPECT_EQ(zombie->transform().rotation(), Quaternion::Euler(0.0f, 180.0f, 0.0f));
  }
  Frames(3);

  // One queue per kind: none is missing and no two kinds share one.
  EXPECT_EQ(spawner.zombieDictionary.size(), game::UnitKinds::zombies.size());
  // Nothing in the real units' set-up complains.
  for (const platform::LogEntry& entry : log.Entries()) ADD_FAILURE() << entry.text;
}

}  // namespace

namespace {

// A zombie still out when the next attempt is prepared (one caught half-way
// through shrinking away, its tween stopped) is put away and handed out
// again, not left standing on the field.
TEST_F(EnemyRobotSpawnerTest, PreparingTheNextAttemptPutsAwayEveryZombieStillOut) {
  EnemyRobotSpawner& spawner = Spawner();
  // The qualified call reaches the base class's version, which takes a rotation and returns the
  // zombie. EnemyRobotSpawner's own function of that name hides it.
  Robot* stuck = spawner.RobotSpawner::SpawnZombieRobot(ZombieType::Basic, 1, {}, Quaternion::identity());
  ASSERT_NE(stuck, nullptr);

  game::GameManager::OnPrepareLevel.Raise();

  EXPECT_FALSE(stuck->gameObject().activeSelf());
  // The same pointer comes back, so the zombie was reused. Had it still counted as out, the pool
  // would have made a new one and the count below would be 3.
  EXPECT_EQ(spawner.RobotSpawner::SpawnZombieRobot(ZombieType::Basic, 1, {}, Quaternion::identity()), stuck);
  EXPECT_EQ(CountUnits(spawner), 2);  // Basic: one, Fast: one
}

// A spawner made with nothing up front: a level's waves size each kind's
// pool, a smaller level keeps what a larger one made, and play past the
// estimate still gets its zombies.
TEST_F(EnemyRobotSpawnerTest, ALevelsWavesSizeThePoolsWhichNeverShrinkAndStillGrow) {
  EnemyRobotSpawner& spawner =
      MakeSpawner<EnemyRobotSpawner>({{"Zombie_Basic", &basic}, {"Zombie_Fast", &fast}}, 0, "EnemyRobotSpawner");
  const auto units = [&spawner](ZombieType kind) { return spawner.zombieDictionary.at(kind)->size(); };
  ASSERT_EQ(CountUnits(spawner), 0);

  const auto levelOf = [](std::vector<std::pair<ZombieType, int>> entries) {
    game::EnemyLevelWaves level;
    game::Wave& wave = level.Entries.emplace_back();
    for (const auto& [kind, amount] : entries) {
      // The reference is filled before the next emplace_back, which may move the entries and leave
      // it dangling.
      game::WaveEntry& entry = wave.waveEntries.emplace_back();
      entry.zombieType = kind;
      entry.Amount = amount;
    }
    return level;
  };
  spawner.SizePoolsFor(levelOf({{ZombieType::Basic, 3}}));
  EXPECT_EQ(units(ZombieType::Basic), 3u);
  EXPECT_EQ(units(ZombieType::Fast), 0u);
  EXPECT_EQ(CountUnits(spawner), 3);

  // Asking for 1 Basic leaves the 3 already made, and Fast grows from 0 to 2: each kind is brought
  // up to the level's amount and never cut down to it.
  spawner.SizePoolsFor(levelOf({{ZombieType::Basic, 1}, {ZombieType::Fast, 2}}));
  EXPECT_EQ(units(ZombieType::Basic), 3u);
  EXPECT_EQ(units(ZombieType::Fast), 2u);
  for (const auto* queue : {spawner.zombieDictionary.at(ZombieType::Basic), spawner.zombieDictionary.at(ZombieType::Fast)}) {
    // Sizing just fills the pool; a zombie becomes active when it is handed out.
    for (const Robot* unit : *queue) EXPECT_FALSE(unit->gameObject().activeSelf());
  }

  // Three Basic zombies are pooled, so the fourth request finds none free and the pool adds one,
  // ending at 4.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(spawner.RobotSpawner::SpawnZombieRobot(ZombieType::Basic, 1, {}, Quaternion::identity()), nullptr);
  }
  EXPECT_EQ(units(ZombieType::Basic), 4u);
}

// A wave bigger than any before must not grow the fight's list mid-wave.
TEST_F(EnemyRobotSpawnerTest, SizingThePoolsMakesRoomInTheFightForEveryPooledZombie) {
  EnemyRobotSpawner& spawner =
      MakeSpawner<EnemyRobotSpawner>({{"Zombie_Basic", &basic}, {"Zombie_Fast", &fast}}, 0, "EnemyRobotSpawner");
  game::EnemyLevelWaves level;
  game::Wave& wave = level.Entries.emplace_back();
  for (const auto& [kind, amount] : {std::pair{ZombieType::Basic, 5}, std::pair{ZombieType::Fast, 7}}) {
    game::WaveEntry& entry = wave.waveEntries.emplace_back();
    entry.zombieType = kind;
    entry.Amount = amount;
  }
  spawner.SizePoolsFor(level);
  // 5 Basic and 7 Fast make 12, so all of them can be registered without the vector reallocating.
  EXPECT_GE(registry->enemyRobots.capacity(), 12u);
  // Room is reserved but nothing is listed: pooled zombies do not count as being in the fight
  // until they are spawned.
  EXPECT_TRUE(registry->enemyRobots.empty());
}

}  // namespace
