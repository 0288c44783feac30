#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/combat/UnitKinds.h"
#include "game/core/LevelState.h"
#include "game/flow/MapManager.h"
#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/WaveManager.h"
#include "game/waves/ZombiePoolPlan.h"
#include "support/GameSceneFixture.h"

namespace {

using game::EnemyRobotSpawner;
using game::WaveManager;
using game::ZombiePoolPlan;
using Kind = game::RobotKinds::ZombieType;

constexpr Kind kKinds[] = {Kind::Basic,       Kind::Fast,        Kind::Gamer,  Kind::Construction, Kind::WoodShield,
                           Kind::MetalShield, Kind::HotDog,      Kind::Tank,   Kind::TankProtected};

// The real game scene with its authored levels: every prepared map level
// finds each zombie kind parked as often as its waves can have it out.
class PreparedLevelPoolsTest : public testing_support::GameSceneFixture {
 protected:
  ZombiePoolPlan::Counts PlanOf(int level) { return ZombiePoolPlan::ForLevel(*WaveManager::Instance->waves.at(level)); }

  static ZombiePoolPlan::Counts Most(ZombiePoolPlan::Counts a, const ZombiePoolPlan::Counts& b) {
    for (const auto& [kind, count] : b) a[kind] = std::max(a[kind], count);
    return a;
  }

  void ExpectParked(const ZombiePoolPlan::Counts& plan) {
    const EnemyRobotSpawner& spawner = *EnemyRobotSpawner::instance;
    std::size_t total = 0;
    for (const Kind kind : kKinds) {
      const auto needed = plan.contains(kind) ? static_cast<std::size_t>(plan.at(kind)) : 0u;
      const game::RobotSpawner::RobotQueue& queue = *spawner.zombieDictionary.at(kind);
      EXPECT_EQ(queue.size(), needed) << game::UnitKinds::Name(kind);
      for (const game::Robot* unit : queue) EXPECT_FALSE(unit->gameObject().activeSelf());
      total += queue.size();
    }
    EXPECT_EQ(static_cast<std::size_t>(CountUnits()), total);
  }

  static int CountUnits() {
    std::vector<game::Robot*> units;
    EnemyRobotSpawner::instance->gameObject().GetComponentsInChildren(units, true);
    return static_cast<int>(units.size());
  }
};

TEST_F(PreparedLevelPoolsTest, EachPreparedLevelTopsThePoolsUpToWhatItsWavesNeed) {
  ASSERT_GE(WaveManager::Instance->waves.size(), 3u);
  const ZombiePoolPlan::Counts first = PlanOf(0);
  ASSERT_FALSE(first.empty());
  ExpectParked(first);

  // A new map level is built, and its pools with it.
  game::MapManager::Instance->GoToLevel(1);
  Frames(2);
  const ZombiePoolPlan::Counts second = Most(first, PlanOf(1));
  ExpectParked(second);

  // An attempt prepared for a level reached some other way (a stored game).
  WaveManager::Instance->currentLevelIndex = 2;
  game::LevelState::OnPrepareLevel.Raise();
  ExpectParked(Most(second, PlanOf(2)));
}

}  // namespace
