/*
 * Runs zombies against a wall on a real navigation mesh, frame by frame, so that walking, attack
 * clips, damage and game state are tested together. The fixture's constructor builds the mesh,
 * then a test places the wall, spawns a zombie and advances time while watching position and
 * health. The mesh and the wall must be there before the zombie, which paths over the one towards
 * the other. Loops have frame limits, so a stuck zombie ends in a failed expectation instead of a
 * hang.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "ZombieFixture.h"
#include "game/combat/FixedFieldBorders.h"
#include "game/flow/GameManager.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"

namespace {

using combat_testing::ZombieFixture;
using game::Robot;
using platform::Vector3;

// A field ten units across and forty deep on a real navigation mesh, with
// the barricade as an obstacle behind the wall's line at z 0.
class ZombieWallIntegrationTest : public ZombieFixture {
 protected:
  static constexpr float kWallZ = 0.0f;

  ZombieWallIntegrationTest() {
    platform::NavMeshLayout layout;
    layout.minX = -5.0f;
    layout.maxX = 5.0f;
    layout.minZ = -3.0f;
    layout.maxZ = 40.0f;
    layout.obstacles.push_back({{0.0f, 0.5f, -1.5f}, {6.0f, 1.0f, 1.0f}});
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(platform::NavigationSystem::Of(world).Build(layout));
  }
};

TEST_F(ZombieWallIntegrationTest, AZombieWalksDownItsLaneAndBreaksTheWallOnItsAttackBeats) {
  game::BaseWall& wall = Wall({0.0f, 0.0f, kWallZ}, 50.0f);
  std::vector<int> hitFrames;
  platform::EventToken hits =
      wall.OnTakeDamage.Subscribe([&hitFrames] { hitFrames.push_back(platform::Time::frameCount()); });

  const Vector3 start{1.5f, 0.0f, 38.0f};
  Robot& zombie = Spawn(ZombieType::Basic, start);
  float widestDrift = 0.0f;
  // A negative value means no hit yet; it cannot be mistaken for a real reading, as the zombie
  // stays on the positive side of the wall.
  float zAtFirstHit = -1.0f;
  // At most 90 * 60 = 5400 frames. Both loops test isDeath, so time stops in the very frame the
  // wall breaks and the zombie's position is still its striking position.
  for (int second = 0; second < 90 && !wall.isDeath; ++second) {
    for (int frame = 0; frame < 60 && !wall.isDeath; ++frame) {
      Frames(1);
      const Vector3 at = zombie.transform().position();
      widestDrift = std::max(widestDrift, std::abs(at.x - start.x));
      if (zAtFirstHit < 0.0f && !hitFrames.empty()) zAtFirstHit = at.z;
    }
  }
  // The callback holds a reference to the local hitFrames, so it is removed before that vector
  // goes away.
  wall.OnTakeDamage.Unsubscribe(hits);

  ASSERT_TRUE(wall.isDeath) << "the zombie stood at z " << zombie.transform().position().z;
  EXPECT_LT(widestDrift, 0.3f) << "it keeps to its lane";
  const float standZ = zombie.transform().position().z;
  EXPECT_GT(standZ, kWallZ);
  EXPECT_LT(standZ - kWallZ, zombie.attackRange) << "it stops within reach";
  EXPECT_LT(zAtFirstHit - kWallZ, zombie.attackRange);

  // Ten damage a blow against fifty health, one blow per one-second attack
  // clip (the kind's attack speed).
  ASSERT_EQ(hitFrames.size(), 5u);
  // One second is 60 frames here; the tolerance of one absorbs an event that falls between two
  // frames.
  for (std::size_t i = 1; i < hitFrames.size(); ++i) EXPECT_NEAR(hitFrames[i] - hitFrames[i - 1], 60, 1);
  EXPECT_LE(wall.currentHealth, 0.0f);
  EXPECT_GE(waveLoop.wavesFailed, 1);
  for (const platform::LogEntry& entry : log.Entries()) EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.text;
}

TEST_F(ZombieWallIntegrationTest, AZombieShovedOutOfReachStopsStrikingAndWalksBack) {
  game::BaseWall& wall = Wall({0.0f, 0.0f, kWallZ}, 1000.0f);
  Robot& zombie = Spawn(ZombieType::Basic, {0.0f, 0.0f, 6.0f});
  for (int frame = 0; frame < 20 * 60 && wall.currentHealth == wall.maxHealth; ++frame) Frames(1);
  ASSERT_LT(wall.currentHealth, wall.maxHealth) << "it reached the wall and struck";

  // The crowd pushes it back, well out of its reach, in its attack stance.
  const float shovedZ = kWallZ + zombie.attackRange + 1.5f;
  zombie.transform().SetPosition({0.0f, 0.0f, shovedZ});
  Frames(1);
  // Health is read a frame after the shove, so a blow that still lands in that frame belongs to
  // the baseline and not to the blows from afar.
  const float healthWhenShoved = wall.currentHealth;
  float nearest = shovedZ;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    Frames(1);
    const float z = zombie.transform().position().z;
    nearest = std::min(nearest, z);
    // Blows are forbidden only while the zombie is out of reach; once it has walked back, damage
    // is expected again.
    if (z - kWallZ >= zombie.attackRange) {
      EXPECT_EQ(wall.currentHealth, healthWhenShoved) << "a blow from afar";
    }
  }
  EXPECT_LT(nearest - kWallZ, zombie.attackRange) << "back in reach within a few seconds";
  Seconds(3.0f);
  EXPECT_LT(wall.currentHealth, healthWhenShoved) << "and striking again";
}

TEST_F(ZombieWallIntegrationTest, AZombieOutsideTheBordersHeadsForTheMiddleAtItsNextPathRefresh) {
  const game::FixedFieldBorders borders(-3.0f, 3.0f);
  Wall({0.0f, 0.0f, kWallZ}, 50.0f);
  // x 4.5 lies outside the borders at 3 but still on the mesh, which ends at 5, so the zombie can
  // walk from there.
  Robot& zombie = Spawn(ZombieType::Basic, {4.5f, 0.0f, 30.0f});
  Seconds(1.0f);
  EXPECT_NEAR(zombie.agent->destination().x, 4.5f, 0.01f) << "first straight down its lane";

  // The destination is still the lane after 1.0 second and must be the middle after 2.1, so the
  // refresh has to fall between the two.
  Seconds(1.1f);
  EXPECT_NEAR(zombie.agent->destination().x, 0.0f, 0.01f);
  Seconds(3.0f);
  EXPECT_LT(zombie.transform().position().x, 4.3f) << "and walks there";
}

TEST_F(ZombieWallIntegrationTest, WhileTheGameIsOverEveryZombieStandsStill) {
  game::GameManager& game = Create("game").AddComponent<game::GameManager>();
  Frames(3);  // it starts on the main menu, game over, and prepares a level
  game.gameOver = false;
  Wall({0.0f, 0.0f, kWallZ}, 50.0f);
  Robot& zombie = Spawn(ZombieType::Fast, {0.5f, 0.0f, 30.0f});
  Seconds(1.0f);
  const float walkedTo = zombie.transform().position().z;
  // Proves that the zombie was walking before the game ended; otherwise standing still afterwards
  // would show nothing.
  EXPECT_LT(walkedTo, 29.0f);

  game.gameOver = true;
  // A few frames are allowed for coming to a halt before the resting position is taken.
  Frames(5);
  const Vector3 stoppedAt = zombie.transform().position();
  Seconds(1.0f);
  EXPECT_NEAR(zombie.transform().position().z, stoppedAt.z, 0.01f);
  // The animator's speed must drop too, or the model would walk on the spot.
  EXPECT_FLOAT_EQ(zombie.anim->GetFloat(zombie.speedHash), 0.0f);
}

}  // namespace
