/*
 * Checks where a wave generator places zombies and how its procedural wave spends a damage budget
 * on them. Two border markers span the field, from which creation derives the lanes, the middle
 * and a first position. The placement tests seed the global random source and a private one alike,
 * then replay the expected draws, so the number and order of draws are part of what is checked.
 * The procedural tests swap the real spawner for a recording host and advance time to see when
 * zombies are requested and when the wave stops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "game/combat/RobotStats.h"
#include "game/waves/ProceduralWaveHost.h"
#include "game/waves/StatsContainer.h"
#include "game/waves/WaveGenerator.h"
#include "platform/core/Random.h"
#include "support/WorldFixture.h"

namespace {

using game::WaveGenerator;
using platform::LogLevel;
using platform::Vector3;
using ZombieType = game::RobotKinds::ZombieType;

constexpr std::uint32_t kSeed = 777;

class WaveGeneratorTest : public testing_support::WorldFixture {
 protected:
  // The borders must be set before the generator wakes, since it computes its lanes and start
  // position from them at that moment. The left marker also gives the near Z and the right marker
  // the far Z.
  WaveGenerator& MakeGenerator(Vector3 left, Vector3 right) {
    const platform::Scene::BuildScope scope(scene());
    platform::GameObject& leftMarker = Create("Left Border");
    platform::GameObject& rightMarker = Create("Right Border");
    leftMarker.transform().SetPosition(left);
    rightMarker.transform().SetPosition(right);
    WaveGenerator& generator = Create("Wave Generator").AddComponent<WaveGenerator>();
    generator.leftBorder = &leftMarker.transform();
    generator.rightBorder = &rightMarker.transform();
    return generator;
  }
};

struct LaneCase {
  float leftX;
  float rightX;
  std::vector<float> lanes;
};

TEST(WaveGeneratorLanesTest, WholeXValuesInsideTheFieldWithoutTheRightEnd) {
  const std::vector<LaneCase> cases = {
      {-3.5f, 3.5f, {-3, -2, -1, 0, 1, 2}},
      {-3.0f, 3.0f, {-3, -2, -1, 0, 1, 2}},
      {0.2f, 0.9f, {}},
      {-0.5f, 0.5f, {}},
      {0.5f, 3.0f, {1, 2}},
  };
  for (const LaneCase& c : cases) {
    EXPECT_EQ(WaveGenerator::LanesBetween(c.leftX, c.rightX), c.lanes) << c.leftX << ".." << c.rightX;
  }
}

TEST_F(WaveGeneratorTest, CreationBuildsLanesMiddleAndAStartPositionOnTheNearEdge) {
  // Seeding comes before creation here because creation itself draws the X of the start position.
  platform::Random::InitState(kSeed);
  platform::RandomSource replay(kSeed);

  const WaveGenerator& generator = MakeGenerator({-3.5f, 0.0f, 20.0f}, {3.5f, 0.0f, 26.0f});

  EXPECT_EQ(generator.laneXPositions, (std::vector<float>{-3, -2, -1, 0, 1, 2}));
  EXPECT_EQ(generator.middlePosition, 0.0f);
  EXPECT_EQ(generator.spawnPosition, Vector3(replay.Range(-3.5f, 3.5f), 0.6f, 20.0f));
  EXPECT_EQ(generator.lastPosition, Vector3::zero());
}

TEST_F(WaveGeneratorTest, ItsMarkersAreTheFieldBordersWhileItLives) {
  WaveGenerator& generator = MakeGenerator({-3.5f, 0.0f, 20.0f}, {3.5f, 0.0f, 26.0f});
  ASSERT_EQ(game::FieldBorders::Instance, &generator);
  // The border is moved after creation, so the new value can only be seen if the marker is read on
  // each query and not cached.
  generator.rightBorder->SetPosition({4.25f, 0.0f, 26.0f});
  EXPECT_EQ(game::FieldBorders::Instance->LeftX(), -3.5f);
  EXPECT_EQ(game::FieldBorders::Instance->RightX(), 4.25f);

  scene().Destroy(generator.gameObject());
  Frames(1);
  EXPECT_EQ(game::FieldBorders::Instance, nullptr);
}

TEST_F(WaveGeneratorTest, RandomPositionFarEnoughFromTheLastIsTakenAtOnce) {
  WaveGenerator& generator = MakeGenerator({-10.0f, 0.0f, 20.0f}, {10.0f, 0.0f, 26.0f});
  generator.lastPosition = {-10.0f, 0.6f, 0.0f};
  // A seed whose first draw lands at least 2 units right of -10.
  platform::Random::InitState(kSeed);
  platform::RandomSource replay(kSeed);
  const float x = replay.Range(-10.0f, 10.0f);
  const float z = replay.Range(20.0f, 26.0f);
  // Checks the seed rather than the generator: if the first draw were too close, the test would no
  // longer cover the case in its name.
  ASSERT_GE(x, -8.0f);

  const Vector3 position = generator.GetRandomPosition();

  EXPECT_EQ(position, Vector3(x, 0.6f, z));
  EXPECT_EQ(generator.lastPosition, position);
  EXPECT_EQ(platform::Random::NextUInt(), replay.NextUInt()) << "no draw beyond the first";
}

TEST_F(WaveGeneratorTest, RandomPositionTooCloseIsRedrawnAtMostThreeTimes) {
  // Every X of a field from -1 to 1 lies within 2 of 0.
  WaveGenerator& generator = MakeGenerator({-1.0f, 0.0f, 20.0f}, {1.0f, 0.0f, 26.0f});
  generator.lastPosition = {0.0f, 0.6f, 23.0f};
  platform::Random::InitState(kSeed);
  platform::RandomSource replay(kSeed);
  Vector3 third;
  // Four passes stand for the first draw and three redraws. The variable is overwritten each time
  // and ends as the last pair, which is accepted even though it is still too close.
  for (int draw = 0; draw < 4; ++draw) {
    const float x = replay.Range(-1.0f, 1.0f);
    third = {x, 0.6f, replay.Range(20.0f, 26.0f)};
  }

  const Vector3 position = generator.GetRandomPosition();

  EXPECT_EQ(position, third);
  EXPECT_EQ(generator.lastPosition, third);
  EXPECT_EQ(platform::Random::NextUInt(), replay.NextUInt()) << "no fifth draw";
}

TEST_F(WaveGeneratorTest, RedrawStopsAtTheFirstPositionFarEnough) {
  // The last position is still zero after creation. The field's Z starts at 20, far from it, and
  // yet a first X within 2 must cause a redraw, so the distance is judged by X alone.
  WaveGenerator& generator = MakeGenerator({-10.0f, 0.0f, 20.0f}, {10.0f, 0.0f, 26.0f});
  // A seed whose first draw lands within 2 of X 0 and whose second does not.
  std::uint32_t seed = 0;
  Vector3 second;
  for (bool found = false; !found;) {
    platform::RandomSource replay(++seed);
    const float firstX = replay.Range(-10.0f, 10.0f);
    // The Z of the rejected position is not needed, but it has to be drawn to keep the replay in
    // step.
    replay.Range(20.0f, 26.0f);
    second.x = replay.Range(-10.0f, 10.0f);
    second.z = replay.Range(20.0f, 26.0f);
    found = std::fabs(firstX) < 2.0f && std::fabs(second.x) >= 2.0f;
  }
  second.y = 0.6f;
  platform::Random::InitState(seed);

  EXPECT_EQ(generator.GetRandomPosition(), second);
}

TEST_F(WaveGeneratorTest, LanePositionWrapsTheLaneAndJittersWithinHalfAUnit) {
  WaveGenerator& generator = MakeGenerator({-3.5f, 0.0f, 20.0f}, {3.5f, 0.0f, 26.0f});
  generator.lastPosition = {9.0f, 0.6f, 9.0f};
  platform::Random::InitState(kSeed);
  platform::RandomSource replay(kSeed);
  replay.Range(-3.5f, 3.5f);  // the field X, thrown away
  const float z = replay.Range(20.0f, 26.0f);
  const float jitter = replay.Range(-0.5f, 0.5f);

  // The draws come in a fixed order: a field X that the lane replaces, then Z, then the jitter. A
  // lane request leaves the last position alone, so it does not affect the spacing of later random
  // positions.
  const Vector3 position = generator.GetLanePosition(7);

  EXPECT_EQ(position, Vector3(-2.0f + jitter, 0.6f, z)) << "lane 7 of six is lane 1, at X -2";
  EXPECT_EQ(generator.lastPosition, Vector3(9.0f, 0.6f, 9.0f));
}

TEST_F(WaveGeneratorTest, NegativeLaneCountsFromTheEnd) {
  WaveGenerator& generator = MakeGenerator({-3.5f, 0.0f, 20.0f}, {3.5f, 0.0f, 26.0f});

  // The remainder of a negative number is negative in C++, so the index needs correcting: -1 of
  // six lanes becomes lane 5 at X 2, and the jitter spreads that from 1.5 to 2.5.
  const Vector3 position = generator.GetLanePosition(-1);

  EXPECT_GE(position.x, 1.5f);
  EXPECT_LE(position.x, 2.5f);
}

TEST_F(WaveGeneratorTest, LanePositionOnAFieldWithoutLanesLogsAndStaysOnTheField) {
  WaveGenerator& generator = MakeGenerator({0.2f, 0.0f, 20.0f}, {0.9f, 0.0f, 26.0f});
  ASSERT_TRUE(generator.laneXPositions.empty());

  // With no lanes there is nothing to wrap the index by, as a remainder by zero is undefined. The
  // position falls back to an X within the field.
  const Vector3 position = generator.GetLanePosition(0);

  EXPECT_TRUE(log.Contains(LogLevel::Error, "No lane in the spawn field"));
  EXPECT_GE(position.x, 0.2f);
  EXPECT_LE(position.x, 0.9f);
}

// Records what the procedural wave spawns; every zombie has the health its
// kind has in `healths`.
class RecordingHost : public game::ProceduralWaveHost {
 public:
  struct Spawn {
    ZombieType type;
    std::int32_t level;
    Vector3 position;
    platform::Quaternion rotation;
  };

  std::vector<float> BaseDamagesPerSecond() const override { return damages; }
  // The request is recorded even when the answer is empty, so the count of spawns is a count of
  // attempts.
  std::optional<float> SpawnZombieRobot(ZombieType type, std::int32_t level, Vector3 position,
                                        platform::Quaternion rotation) override {
    spawns.push_back({type, level, position, rotation});
    return health;
  }

  std::vector<float> damages;
  std::optional<float> health = 45.0f;
  std::vector<Spawn> spawns;
};

class ProceduralWaveTest : public WaveGeneratorTest {
 protected:
  ProceduralWaveTest() {
    zombie.zombieType = ZombieType::Gamer;
    zombie.levelStats = {game::RobotLevelStats{0, 10, 1.0f, 45.0f, 1.0f, 0}};
    stats.zombieStatsList = {&zombie};
  }

  WaveGenerator& MakeProceduralGenerator() {
    WaveGenerator& generator = MakeGenerator({-4.0f, 0.0f, 20.0f}, {4.0f, 0.0f, 26.0f});
    // Both are set after the generator has woken, which is enough because they are needed only
    // once the procedural wave starts.
    generator.statsContainer = &stats;
    generator.proceduralHost = &host;
    return generator;
  }

  game::RobotStats zombie;
  game::StatsContainer stats;
  RecordingHost host;
};

TEST_F(ProceduralWaveTest, SpendsThirtySecondsOfDamageOneZombiePerFrameInTwoRounds) {
  host.damages = {10.0f};
  WaveGenerator& generator = MakeProceduralGenerator();

  generator.SpawnProcedural();
  Frames(10);

  // 300 of damage, 5 shots of 10 for each zombie of health 45: six zombies.
  ASSERT_EQ(host.spawns.size(), 6u);
  for (const RecordingHost::Spawn& spawn : host.spawns) {
    EXPECT_EQ(spawn.type, ZombieType::Gamer);
    EXPECT_EQ(spawn.level, 1);
    EXPECT_EQ(spawn.rotation, platform::Quaternion::identity());
    EXPECT_EQ(spawn.position.y, 0.6f);
  }
  EXPECT_EQ(generator.lastPosition, host.spawns.back().position);
  for (const char* line : {"total damage250with Damage10bullets5", "total damage200with Damage10bullets5",
                           "total damage50with Damage10bullets5", "total damage0with Damage10bullets5"}) {
    EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
  }

  // Together with the ten frames this stays short of 30 s. The next 1.5 s pass that mark and leave
  // time for six more zombies at one per frame.
  Seconds(29.0f);
  EXPECT_EQ(host.spawns.size(), 6u) << "the second round waits 30 s";
  Seconds(1.5f);
  EXPECT_EQ(host.spawns.size(), 12u);
  Seconds(60.0f);
  EXPECT_EQ(host.spawns.size(), 12u) << "two rounds only";
}

TEST_F(ProceduralWaveTest, RunsOneWavePerBaseAndSkipsBasesWithoutASoldier) {
  host.damages = {0.0f, 20.0f};
  WaveGenerator& generator = MakeProceduralGenerator();

  generator.SpawnProcedural();
  // Ten frames are just enough for ten zombies at one per frame, so the base without damage must
  // not cost the other one a frame.
  Frames(10);

  // 600 of damage, 3 shots of 20 for each zombie: ten zombies, all for the second base.
  EXPECT_EQ(host.spawns.size(), 10u);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "total damage540with Damage20bullets3"));
}

TEST_F(ProceduralWaveTest, StopsWhenTheSpawnerHasNoZombieOfTheKind) {
  host.damages = {10.0f};
  host.health = std::nullopt;
  WaveGenerator& generator = MakeProceduralGenerator();

  generator.SpawnProcedural();
  // Runs past the 30 s wait, so the single attempt shows that the second round is given up along
  // with the first.
  Seconds(40.0f);

  EXPECT_EQ(host.spawns.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "The procedural wave stops: no zombie of type 2"));
}

TEST_F(ProceduralWaveTest, WithoutAHostNothingSpawns) {
  WaveGenerator& generator = MakeProceduralGenerator();
  generator.proceduralHost = nullptr;

  // No frame is stepped afterwards: the warning has to come from the call itself.
  generator.SpawnProcedural();

  EXPECT_TRUE(log.Contains(LogLevel::Warning, "SpawnProcedural needs a procedural wave host"));
}

}  // namespace
