/*
 * Plays small hand-made levels through the scene's real wave manager and checks when zombies
 * appear, what a win or a loss changes, and what is saved and loaded. The fixture puts its own
 * levels into the manager before a test body runs. A test then edits those levels or the manager's
 * indexes, starts a wave where it needs one, advances frames and reads the outcome from the robot
 * registry, the progress counter, raised events, sent analytics or the log. Edits to a wave come
 * before StartWave, because the wave is played from that data.
 */
#include <algorithm>
#include <vector>

#include "game/combat/BaseWall.h"
#include "game/combat/RobotManager.h"
#include "game/flow/Battlefield.h"
#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/WaveGenerator.h"
#include "game/waves/WaveManager.h"
#include "game/waves/WaveProgressCounter.h"
#include "platform/services/AnalyticsService.h"
#include "support/GameSceneFixture.h"

namespace {

using game::EnemyLevelWaves;
using game::Wave;
using game::WaveEntry;
using game::WaveManager;
using testing_support::RaiseCounter;
using ZombieType = game::RobotKinds::ZombieType;

WaveEntry Entry(int amount, float wait) {
  WaveEntry entry;
  entry.Amount = amount;
  entry.WaitTime = wait;
  entry.zombieType = ZombieType::Basic;
  entry.level = 1;
  return entry;
}

// The real game scene with the wave manager playing small hand-made levels.
class WaveManagerTest : public testing_support::GameSceneFixture {
 protected:
  WaveManagerTest() {
    levels.resize(2);
    for (EnemyLevelWaves& level : levels) level.Entries.resize(15);
    for (EnemyLevelWaves& level : levels) {
      for (Wave& wave : level.Entries) wave.waveEntries = {Entry(1, 1.0f)};
    }
    // The manager is given pointers into the vector, so levels must not grow or be reassigned
    // after this. Resizing one level's Entries moves no level object and leaves the pointers
    // valid.
    manager().waves = {&levels[0], &levels[1]};
    Seconds(1.0f);  // past the lifecycle's guard against a finish at start
  }

  // Runs frame by frame, noting the frame of every zombie that joins the
  // registry (each spawned zombie registers itself).
  void Watch(float seconds) {
    // Adding a half before the cast rounds to the nearest frame, so a product just under a whole
    // number loses none: 1.1 seconds gives 66 frames.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      // Entries from seenZombies on are taken as this frame's arrivals, so zombies that join
      // together share a frame number. The mark is never lowered, which means a watch is accurate
      // only while no zombie leaves the registry.
      for (int n = seenZombies; n < Living(); ++n) {
        spawnFrames.push_back(platform::Time::frameCount());
        spawnXs.push_back(registry().enemyRobots[static_cast<std::size_t>(n)]->transform().position().x);
      }
      seenZombies = std::max(seenZombies, Living());
    }
  }

  WaveManager& manager() { return *WaveManager::Instance; }
  game::RobotManager& registry() { return *game::RobotManager::Instance; }
  int Living() { return static_cast<int>(registry().enemyRobots.size()); }

  std::vector<EnemyLevelWaves> levels;
  std::vector<int> spawnFrames;
  std::vector<float> spawnXs;
  int seenZombies = 0;
};

TEST_F(WaveManagerTest, MainSequenceSpawnsTheFirstAtOnceAndEachLaterAfterItsEntrysWait) {
  levels[0].Entries[0].waveEntries = {Entry(2, 4.0f), Entry(3, 1.0f)};
  const int start = platform::Time::frameCount();
  manager().StartWave();
  Watch(9.0f);
  ASSERT_EQ(spawnFrames.size(), 5u);
  // The first zombie comes at 1 s and the second of its entry 4 s later, at 5. The three of the
  // next entry follow at their own wait of 1 s: 6, 7 and 8.
  const std::vector<int> seconds{1, 5, 6, 7, 8};  // spawning begins one second after play
  for (std::size_t i = 0; i < seconds.size(); ++i) {
    EXPECT_NEAR(spawnFrames[i] - start, seconds[i] * 60, 2) << "zombie " << i;
  }
  EXPECT_TRUE(manager().LastWaveElementSpawned());
  EXPECT_EQ(game::WaveProgressCounter::Instance->maxAmount, 5);
}

TEST_F(WaveManagerTest, SideStreamFillsOneLaneThenPausesUntilItsBudgetIsSpent) {
  Wave& wave = levels[0].Entries[0];
  wave.waveEntries = {Entry(1, 1.0f)};
  wave.simultaneousWaitTime = 0;
  // The stream's clock gains 2 for each zombie, so a pass of three costs 6. At 6 it is still below
  // the budget of 10 and a second pass runs; at 12 the stream ends.
  wave.spawnTime = 10;
  wave.simultaneousWave = {Entry(3, 2.0f)};
  manager().StartWave();
  Watch(1.1f);
  ASSERT_EQ(spawnFrames.size(), 4u);  // the main zombie and three in one lane, a frame apart
  EXPECT_EQ(spawnFrames[2] - spawnFrames[1], 1);
  EXPECT_EQ(spawnFrames[3] - spawnFrames[2], 1);

  Watch(2.5f);
  ASSERT_EQ(spawnFrames.size(), 7u);  // after the 2 s pause; the stream's clock now reads 12
  EXPECT_NEAR(spawnFrames[4] - spawnFrames[3], 2 * 60, 2);
  // Long enough for a third pass to show itself after another 2 s pause, if the budget did not
  // stop it.
  Watch(6.0f);
  EXPECT_EQ(spawnFrames.size(), 7u);
  // The total grows by three with each of the two side passes, on top of the one main zombie.
  EXPECT_EQ(game::WaveProgressCounter::Instance->maxAmount, 1 + 3 + 3);
  // One lane for the whole group: within the lane, spawns jitter by half a unit.
  EXPECT_NEAR(spawnXs[2], spawnXs[1], 1.0f);
  EXPECT_NEAR(spawnXs[3], spawnXs[1], 1.0f);
}

TEST_F(WaveManagerTest, SideStreamWaitBelowOneIsRaisedToOneAndKept) {
  Wave& wave = levels[0].Entries[0];
  wave.spawnTime = 3;
  wave.simultaneousWave = {Entry(1, 0.5f)};
  manager().StartWave();
  Seconds(1.5f);
  // The raised wait is written back into the wave data itself, so the fixture's own entry shows
  // the change.
  EXPECT_FLOAT_EQ(wave.simultaneousWave[0].WaitTime, 1.0f);
  Seconds(5.0f);
  EXPECT_FLOAT_EQ(wave.simultaneousWave[0].WaitTime, 1.0f);
}

TEST_F(WaveManagerTest, PastTheLevelsWavesTheSecondLevelIsReplayedInACycle) {
  levels[1].Entries.resize(4);
  levels[1].Entries[3].waveEntries = {Entry(2, 1.0f)};
  manager().currentWaveIndex = 15;  // level 0's fifteen waves are used up
  manager().StartWave();
  Watch(3.0f);
  // Index 15 is past level 0, and 15 % 4 = 3 picks the last of the second level's four waves. Its
  // two zombies tell it apart from the single-zombie waves around it.
  EXPECT_EQ(manager().currentWave, &levels[1].Entries[15 % 4]);
  EXPECT_EQ(spawnFrames.size(), 2u);
  EXPECT_TRUE(manager().wasLastWave());
}

TEST_F(WaveManagerTest, ALossReportsTheRunningWaveNumberAndKeepsTheWave) {
  Seconds(2.0f);  // failure reports wait for the analytics service to start
  manager().currentLevelIndex = 2;  // the third level: 4 + 15 x (2 - 1)
  manager().currentWaveIndex = 4;
  // The counters subscribe before the wave starts, so they see whatever it raises up to the loss.
  RaiseCounter failed(WaveManager::OnWaveFail);
  RaiseCounter ended(WaveManager::OnWaveEnd);
  manager().StartWave();
  Frames(2);
  manager().WaveFailed();
  EXPECT_EQ(failed.count(), 1);
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(manager().currentWaveIndex, 4);
  const auto& sent = platform::AnalyticsService::Sent();
  ASSERT_FALSE(sent.empty());
  // Other events may be in the list too, so it is searched. The flag keeps the test from passing
  // when no failure event matches and the checks inside the loop never run.
  bool found = false;
  for (const platform::AnalyticsEvent& event : sent) {
    if (event.status == platform::ProgressionStatus::Fail && event.first == "4") {
      found = true;
      EXPECT_EQ(event.second, "2");
      EXPECT_EQ(event.score, 4 + 15 * 1);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(WaveManagerTest, ReportsWhileTheGameIsOverAreIgnored) {
  RaiseCounter won(WaveManager::OnWaveWin);
  RaiseCounter failed(WaveManager::OnWaveFail);
  // No wave has been started yet, so the game still counts as over and neither report gets
  // through.
  manager().WaveCleared();
  manager().WaveFailed();
  EXPECT_EQ(won.count() + failed.count(), 0);

  manager().StartWave();
  Frames(2);
  // The first report ends the game, which makes the win that follows a late one: it raises nothing
  // and leaves the index at 0.
  manager().WaveFailed();
  manager().WaveCleared();
  EXPECT_EQ(failed.count(), 1);
  EXPECT_EQ(won.count(), 0);
  EXPECT_EQ(manager().currentWaveIndex, 0);
}

TEST_F(WaveManagerTest, AWinAdvancesTheWaveAndRaisesTheEventsInOrder) {
  std::vector<const char*> order;
  std::vector<platform::EventToken> tokens;
  tokens.push_back(game::GameManager::OnLevelEnd.Subscribe([&] { order.push_back("LevelEnd"); }));
  tokens.push_back(WaveManager::OnWaveWin.Subscribe([&] { order.push_back("WaveWin"); }));
  tokens.push_back(WaveManager::OnWaveEnd.Subscribe([&] { order.push_back("WaveEnd"); }));
  // Index 14 is the last of the level's fifteen waves, so this win moves it to 15 and also
  // completes the level.
  manager().currentWaveIndex = 14;
  tokens.push_back(WaveManager::OnLevelCompleted.Subscribe([&] { order.push_back("LevelCompleted"); }));
  manager().StartWave();
  Frames(2);
  manager().WaveCleared();
  EXPECT_EQ(order, (std::vector<const char*>{"LevelEnd", "WaveWin", "WaveEnd", "LevelCompleted"}));
  EXPECT_EQ(manager().currentWaveIndex, 15);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "All waves cleared. Next Level"));
  // The events outlive the test while the handlers hold a reference to the local order vector, so
  // they must be removed before it goes out of scope.
  game::GameManager::OnLevelEnd.Unsubscribe(tokens[0]);
  WaveManager::OnWaveWin.Unsubscribe(tokens[1]);
  WaveManager::OnWaveEnd.Unsubscribe(tokens[2]);
  WaveManager::OnLevelCompleted.Unsubscribe(tokens[3]);
}

TEST_F(WaveManagerTest, UnitsAreRemovedOnceALevelEndDelayAfterTheEnd) {
  levels[0].Entries[0].waveEntries = {Entry(3, 0.1f)};
  manager().StartWave();
  Seconds(2.0f);
  ASSERT_EQ(Living(), 3);
  manager().WaveFailed();  // starts the removal twice; the second start ends at once
  // The removal falls between frame 44 and frame 46 after the end, which is about 0.75 s. Checking
  // on both sides pins the delay without depending on the exact frame.
  Frames(44);
  EXPECT_EQ(Living(), 3);
  EXPECT_TRUE(manager().removing);
  Frames(2);
  EXPECT_EQ(Living(), 0);
  EXPECT_FALSE(manager().removing);
}

TEST_F(WaveManagerTest, SaveWritesTheExactRecordAndLoadRestoresIt) {
  manager().currentWaveIndex = 3;
  manager().currentLevelIndex = 1;
  manager().Save();
  EXPECT_EQ(store.GetString("WaveManager"), R"({"currentWaveIndex":3,"currentLevelIndex":1})");

  // The stored wave index differs from the 3 still in the manager, so a load that did nothing
  // would be noticed.
  store.SetString("WaveManager", R"({"currentWaveIndex":0,"currentLevelIndex":1})");
  RaiseCounter loaded(WaveManager::OnWaveLoaded);
  manager().Load();
  EXPECT_EQ(manager().currentWaveIndex, 0);
  EXPECT_EQ(manager().currentLevelIndex, 1);
  EXPECT_EQ(loaded.count(), 1);
}

TEST_F(WaveManagerTest, LoadingPastTheLevelsLastWaveMovesOnToTheNextLevel) {
  // Valid wave indexes of a fifteen-wave level run from 0 to 14, so 15 marks the level as
  // finished.
  store.SetString("WaveManager", R"({"currentWaveIndex":15,"currentLevelIndex":0})");
  manager().Load();
  // Until the map has walked to the next tile the finished level stays
  // finished, so a save taken meanwhile does not replay it.
  Frames(2);
  EXPECT_EQ(manager().currentWaveIndex, 15);
  EXPECT_EQ(manager().currentLevelIndex, 0);
  Seconds(4.0f);
  EXPECT_EQ(manager().currentWaveIndex, 0);
  EXPECT_EQ(manager().currentLevelIndex, 1);
}

TEST_F(WaveManagerTest, AnUnreadableSaveIsLoggedAndLeavesThePositionAlone) {
  manager().currentWaveIndex = 2;
  store.SetString("WaveManager", "{not json");
  manager().Load();
  EXPECT_EQ(manager().currentWaveIndex, 2);
  // Count finds no entry with just this text because the reason is appended to it. The loop below
  // therefore matches the beginning of the message.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning, "Saved wave position is unreadable"), 0);  // the text names the reason
  bool warned = false;
  for (const platform::LogEntry& entry : log.Entries()) {
    warned |= entry.level == platform::LogLevel::Warning && entry.text.rfind("Saved wave position is unreadable", 0) == 0;
  }
  EXPECT_TRUE(warned);
}

TEST_F(WaveManagerTest, ASecondWaveManagerDestroysItself) {
  WaveManager* first = &manager();
  Create("Second").AddComponent<WaveManager>();
  // Gives the second manager a frame to run and remove itself before the instance is checked.
  Frames(1);
  EXPECT_EQ(WaveManager::Instance, first);
}

}  // namespace
