/*
 * Sends zombies down the first level's field in a full game scene and follows them frame by frame:
 * round a crate, past one another, into a queue at the wall, under a tap ray and into a new lane
 * after a shove. SetUp must have the wave running and the wall strengthened before a test calls
 * Send, which goes through the spawner and returns the robot that the spawn event reported. Tests
 * then advance time with Frames or Seconds and read positions, attack flags and the segment
 * manager's strips.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/combat/BaseWall.h"
#include "game/combat/Robot.h"
#include "game/combat/SegmentManager.h"
#include "game/flow/Battlefield.h"
#include "game/flow/GameScene.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "support/GameSceneFixture.h"

namespace {

using game::Robot;
using platform::Vector3;
using ZombieType = game::RobotKinds::ZombieType;

// The first map level's field with a wave running and a wall that cannot
// fall, so every zombie sent walks all the way.
class ZombieWalkTest : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    Seconds(game::GameScene::kSettleSeconds);
    game::WaveManager::Instance->StartWave();
    game::BaseWall& wall = *game::BaseWall::Instance;
    // The maximum goes up before the health, so the health set next never stands above it.
    wall.maxHealth = 1e9f;
    wall.SetHealth(1e9f);
    layout = &data.levels().levels().front().layout;
    // Zombies start at high z and walk towards low z, so the face they meet is the wall's centre
    // plus half its depth.
    face = layout->wallPosition.z + layout->wallSize.z * 0.5f;
  }

  // Catches the new robot through the spawn event, which has to fire before SpawnZombieRobot
  // returns. The listener writes to a local by reference; the subscription is declared after that
  // local and so is destroyed before it.
  Robot& Send(ZombieType kind, Vector3 at) {
    Robot* made = nullptr;
    const platform::Subscription spawned =
        game::EnemyRobotSpawner::OnZombieSpawned.Listen([&made](Robot* zombie) { made = zombie; });
    game::EnemyRobotSpawner::instance->SpawnZombieRobot(kind, 1, at);
    EXPECT_NE(made, nullptr);
    return *made;
  }

  // The strip the lane index has the zombie filed under, or a sentinel.
  static std::int32_t FiledStrip(const Robot& zombie) {
    // Compares addresses, strip by strip, and stops at the first strip that holds this zombie.
    for (const auto& [strip, filed] : game::SegmentManager::Instance->strips()) {
      if (std::find(filed.units.begin(), filed.units.end(), &zombie) != filed.units.end()) return strip;
    }
    return INT32_MIN;
  }

  const game::LevelLayout* layout = nullptr;
  float face = 0.0f;
};

TEST_F(ZombieWalkTest, AZombieWalksRoundAnObstacleInItsLaneAndStrikesTheWall) {
  // A crate across the lane, as the field would be built with it.
  const Vector3 crate{0.0f, 0.5f, 12.0f};
  // Half extents: the crate covers x from -1.5 to 1.5 and z from 11.5 to 12.5, squarely in the way
  // of a zombie sent from x = 0.
  const Vector3 half{1.5f, 0.5f, 0.5f};
  platform::NavMeshLayout navLayout = layout->ToNavMeshLayout();
  // Marks the full width of the ground, from its low z edge up to the wall's face, as the area
  // behind the wall.
  navLayout.zones.push_back({layout->ground.minX, layout->ground.maxX, layout->ground.minZ, face,
                             game::BaseWall::kBehindWallArea});
  navLayout.obstacles.push_back({crate, half, 0.0f});
  ASSERT_TRUE(platform::NavigationSystem::Of(world).Build(navLayout));

  Robot& zombie = Send(ZombieType::Basic, {0.0f, 0.6f, 20.0f});
  float widest = 0.0f;
  // Ends at the first strike, or after 2400 frames, which is 40 seconds at sixty a second.
  for (int frame = 0; frame < 40 * 60 && !zombie.isAttacking; ++frame) {
    Frames(1);
    const Vector3 at = zombie.transform().position();
    // Checked every frame, since a zombie cutting through would be clear of the crate again by the
    // end. Only the centre is tested, and it must be inside on both axes to fail.
    ASSERT_FALSE(std::fabs(at.x - crate.x) < half.x && std::fabs(at.z - crate.z) < half.z)
        << "walked into the crate at " << at.x << ", " << at.z;
    widest = std::max(widest, std::fabs(at.x));
  }
  EXPECT_TRUE(zombie.isAttacking) << "it reached the wall";
  // The start is at x = 0, so getting round either end takes a sideways move of at least 1.5.
  EXPECT_GE(widest, half.x) << "it went round the crate's end";
  EXPECT_LT(zombie.CheckDistance(game::BaseWall::Instance->FrontAt(zombie.transform().position().x)),
            zombie.attackRange);
}

TEST_F(ZombieWalkTest, AFastZombiePassesASlowOneInItsLane) {
  // Both share x = 1, and the slow one starts 3 units nearer the wall, so the fast one can lead
  // only by overtaking.
  Robot& slow = Send(ZombieType::Basic, {1.0f, 0.6f, 16.0f});
  Robot& fast = Send(ZombieType::Fast, {1.0f, 0.6f, 19.0f});
  ASSERT_GT(fast.movingSpeed, slow.movingSpeed);
  int passedOnFrame = -1;
  for (int frame = 0; frame < 20 * 60 && !(fast.isAttacking && slow.isAttacking); ++frame) {
    Frames(1);
    // Keeps the first frame on which the fast one has the smaller z, which means nearer the wall;
    // -1 stands for not yet.
    if (passedOnFrame < 0 && fast.transform().position().z < slow.transform().position().z) passedOnFrame = frame;
  }
  EXPECT_GE(passedOnFrame, 0) << "the fast one got ahead";
  EXPECT_TRUE(fast.isAttacking);
  EXPECT_TRUE(slow.isAttacking) << "the slow one still reached the wall";
  EXPECT_LT(std::fabs(fast.transform().position().x - 1.0f), 1.5f) << "it stayed near its lane";
}

TEST_F(ZombieWalkTest, AHordeSentDownOneLaneStandsApartInFrontOfTheWall) {
  std::vector<Robot*> horde;
  for (int i = 0; i < 40; ++i) {
    // Indices divisible by 3 are fast, giving 14 fast and 26 basic. All start at one point, three
    // frames apart, so the faster ones press into those ahead.
    horde.push_back(&Send(i % 3 == 0 ? ZombieType::Fast : ZombieType::Basic, {0.5f, 0.6f, 26.0f}));
    Frames(3);
  }
  Seconds(25.0f);
  // The smallest gap between two centres as a share of their summed radii: 1 is just touching, and
  // radii of 0.5 each at 0.9 apart give 0.9. Starting at 1 means wider gaps never count.
  float worst = 1.0f;
  for (std::size_t i = 0; i < horde.size(); ++i) {
    const Vector3 a = horde[i]->transform().position();
    EXPECT_GE(a.z, face) << "none got past the wall's face";
    for (std::size_t j = i + 1; j < horde.size(); ++j) {
      const Vector3 b = horde[j]->transform().position();
      const float apart = std::hypot(a.x - b.x, a.z - b.z);
      worst = std::min(worst, apart / (horde[i]->agent->radius() + horde[j]->agent->radius()));
    }
  }
  // Bodies may press into each other by the step a walker makes in a frame,
  // never more.
  EXPECT_GT(worst, 0.85f);
  const auto strikers = std::count_if(horde.begin(), horde.end(), [](const Robot* z) { return z->isAttacking; });
  EXPECT_GE(strikers, 5) << "the front rows strike; the rest queue behind";
}

TEST_F(ZombieWalkTest, ATapRayFindsAWalkingZombieThatTheFixedStepsLeaveAlone) {
  platform::PhysicsSystem& physics = platform::PhysicsSystem::Of(world);
  // Taken before any zombie is sent, so the later comparison shows only what the zombies add.
  const int stepped = physics.steppedObjectCount();
  std::vector<Robot*> zombies;
  for (const float x : {-2.0f, 0.0f, 2.0f}) zombies.push_back(&Send(ZombieType::Basic, {x, 0.6f, 20.0f}));
  Seconds(1.0f);
  EXPECT_EQ(physics.steppedObjectCount(), stepped) << "walking units are not in the stepped world";
  EXPECT_GE(physics.queryObjectCount(), 3);

  const platform::Camera& camera = *platform::Camera::main();
  for (Robot* zombie : zombies) {
    // Aims one unit above the zombie's origin, then goes to the screen and back so that the ray is
    // built from a screen point, as a tap's would be.
    const Vector3 body = zombie->transform().position() + Vector3{0.0f, 1.0f, 0.0f};
    const platform::Ray ray = camera.ScreenPointToRay(camera.WorldToScreenPoint(body));
    platform::RaycastHit hit;
    ASSERT_TRUE(platform::Physics::Raycast(ray, hit, camera.farClipPlane, platform::Layers::MaskOf(platform::Layers::Units)));
    EXPECT_EQ(hit.gameObject, &zombie->gameObject());
  }
}

TEST_F(ZombieWalkTest, TheTwoSecondRefileMovesAShovedZombieToItsNewStripAndLane) {
  Robot& zombie = Send(ZombieType::Basic, {-2.0f, 0.6f, 24.0f});
  Frames(10);
  const std::int32_t before = FiledStrip(zombie);
  ASSERT_EQ(before, game::SegmentManager::Instance->CalculateBucketIndex(-2.0f));
  const Vector3 at = zombie.transform().position();
  zombie.transform().SetPosition({1.5f, at.y, at.z});
  // The two x values must lie in different strips, or the loop below would match on its first
  // frame without any refiling.
  const std::int32_t after = game::SegmentManager::Instance->CalculateBucketIndex(1.5f);

  int refiledOnFrame = -1;
  // Two seconds are 120 frames, and the shove may fall anywhere in the period, so the refile can
  // come early but no later than frame 121, allowing one to spare. The loop runs on to 150 so that
  // a late refile is told apart from none.
  for (int frame = 1; frame <= 150 && refiledOnFrame < 0; ++frame) {
    Frames(1);
    if (FiledStrip(zombie) == after) refiledOnFrame = frame;
  }
  ASSERT_GT(refiledOnFrame, 0) << "refiled within the period";
  EXPECT_LE(refiledOnFrame, 121);
  // The destination has to follow the shoved position. Had it kept the old lane at x = -2, the
  // zombie would drift back during the next three seconds and miss the 0.3 tolerance around 1.5.
  EXPECT_NEAR(zombie.agent->destination().x, zombie.transform().position().x, 0.05f) << "walks on down its new lane";
  Seconds(3.0f);
  EXPECT_NEAR(zombie.transform().position().x, 1.5f, 0.3f);
}

}  // namespace
