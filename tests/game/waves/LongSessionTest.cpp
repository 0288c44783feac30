#include <cstddef>
#include <set>
#include <vector>

#include "game/combat/BaseUnit.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotManager.h"
#include "game/combat/SegmentManager.h"
#include "game/core/WaveLoop.h"
#include "game/flow/GameManager.h"
#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/WaveManager.h"
#include "platform/nav/NavigationSystem.h"
#include "support/GameSceneFixture.h"

namespace {

using game::EnemyLevelWaves;
using game::GameManager;
using game::Robot;
using game::Wave;
using game::WaveEntry;
using game::WaveManager;
using ZombieType = game::RobotKinds::ZombieType;
using Page = GameManager::PageState;

// What a session holds between two waves. Everything a finished wave left
// behind shows up in one of these.
struct Footprint {
  int objects = 0;
  int navAgents = 0;
  std::size_t queued = 0;  // entries of the zombie spawner's Basic queue
  std::size_t units = 0;   // distinct Basic zombies the spawner ever made
  std::size_t filed = 0;   // entries in the lane strips
  std::size_t registered = 0;
  int spawnListeners = 0;
  int waveEndListeners = 0;
  int prepareListeners = 0;

  bool operator==(const Footprint&) const = default;
};

void PrintTo(const Footprint& f, std::ostream* out) {
  *out << "{objects " << f.objects << ", nav agents " << f.navAgents << ", queued " << f.queued << ", units "
       << f.units << ", filed " << f.filed << ", registered " << f.registered << ", listeners " << f.spawnListeners
       << "/" << f.waveEndListeners << "/" << f.prepareListeners << "}";
}

// The real game scene playing the same wave over and over: more zombies
// than the spawner makes up front, each killed soon after it walks in,
// except the first of the wave, which lives until the wave has spawned its
// last. That keeps the oldest unit of the queue busy while the others come
// and go, as a player who lets the first zombie walk does.
class LongSessionTest : public testing_support::GameSceneFixture {
 protected:
  static constexpr int kZombiesPerWave = 16;
  static constexpr int kWaves = 12;

  LongSessionTest() {
    WaveEntry entry;
    entry.Amount = kZombiesPerWave;
    entry.WaitTime = 0.5f;
    entry.zombieType = ZombieType::Basic;
    entry.level = 1;
    // One map level longer than the session (the field stays), every wave
    // alike.
    level.Entries.resize(kWaves + 1);
    for (Wave& wave : level.Entries) wave.waveEntries = {entry};
    waves().waves = {&level};
    Seconds(1.0f);  // past the lifecycle's guard against a finish at start
  }

  WaveManager& waves() { return *WaveManager::Instance; }
  game::RobotManager& registry() { return *game::RobotManager::Instance; }

  void PlayWave() {
    waves().StartWave();
    for (int frame = 0; frame < 60 * 60; ++frame) {
      Frames(1);
      const Page page = gm().currentPageState;
      if (page == Page::LevelWin || page == Page::GameOver) break;
      KillAllButTheFirst(waves().LastWaveElementSpawned());
    }
    ASSERT_EQ(gm().currentPageState, Page::LevelWin);
    gm().NextLevel();
    Frames(3);
  }

  void KillAllButTheFirst(bool everyone) {
    // Copied: a death changes the list at the frame's end, never now, but
    // the copy keeps the walk plainly safe.
    const std::vector<Robot*> living = registry().enemyRobots;
    for (std::size_t i = everyone ? 0 : 1; i < living.size(); ++i) {
      Robot* zombie = living[i];
      if (!zombie->isDeath) zombie->TakeDamage(zombie->currentHealth + 1.0f, zombie->transform().position());
    }
  }

  Footprint Measure() {
    Footprint f;
    f.objects = scene().ObjectCount();
    f.navAgents = platform::NavigationSystem::Of(world).agentCount();
    const game::EnemyRobotSpawner& spawner = *game::EnemyRobotSpawner::instance;
    const game::RobotSpawner::RobotQueue& basics = *spawner.zombieDictionary.at(ZombieType::Basic);
    f.queued = basics.size();
    f.units = std::set<const Robot*>(basics.begin(), basics.end()).size();
    for (const auto& [index, strip] : game::SegmentManager::Instance->strips()) f.filed += strip.units.size();
    f.registered = registry().enemyRobots.size() + registry().playerRobots.size();
    f.spawnListeners = Robot::OnRobotSpawned.SubscriberCount();
    f.waveEndListeners = game::WaveLoop::OnWaveEnd.SubscriberCount();
    f.prepareListeners = GameManager::OnPrepareLevel.SubscriberCount();
    return f;
  }

  EnemyLevelWaves level;
};

TEST_F(LongSessionTest, WavesAfterTheFirstFewLeaveNothingBehind) {
  for (int wave = 0; wave < 3; ++wave) PlayWave();
  const Footprint settled = Measure();

  for (int wave = 3; wave < kWaves; ++wave) PlayWave();
  const Footprint later = Measure();

  EXPECT_EQ(later, settled);
  // Each zombie stands in its queue once, and no more were made than were
  // ever on the field together.
  EXPECT_EQ(later.queued, later.units);
  EXPECT_LE(later.units, static_cast<std::size_t>(kZombiesPerWave));
  EXPECT_EQ(later.filed, 0u);
  EXPECT_EQ(later.registered, 0u);
}

}  // namespace
