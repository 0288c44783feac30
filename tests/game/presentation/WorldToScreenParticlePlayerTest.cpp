/*
 * Follows one pooled particle from its start point to its attractor and back into the pool. The
 * constructor wires up the mover and runs one frame so that the pool exists; the test then spawns,
 * steps a counted number of frames and reads position and active state. The frame counts rest on a
 * fixed step of 1/60 s.
 */
#include "game/presentation/WorldToScreenParticlePlayer.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

namespace {

using game::WorldToScreenParticlePlayer;
using platform::Vector3;

class WorldToScreenParticlePlayerTest : public testing_support::WorldFixture {
 protected:
  WorldToScreenParticlePlayerTest() {
    scene().RegisterTemplate("Dot", [](platform::GameObject&) {});
    platform::GameObject& from = Create("From");
    from.transform().SetPosition({0.0f, 0.0f, 0.0f});
    platform::GameObject& to = Create("To");
    to.transform().SetPosition({0.5f, 0.0f, 0.0f});
    mover = &Create("Mover").AddComponent<WorldToScreenParticlePlayer>();
    mover->particleTemplate = "Dot";
    // A pool of one makes the second Spawn in the test meet an empty pool.
    mover->poolSize = 1;
    mover->startPosition = &from.transform();
    mover->attractor = &to.transform();
    Frames(1);  // the pool is made at start
  }

  WorldToScreenParticlePlayer* mover = nullptr;
};

TEST_F(WorldToScreenParticlePlayerTest, ASpawnTravelsToTheAttractorAtOneUnitASecondAndParks) {
  ASSERT_EQ(mover->particlePool.size(), 1u);
  platform::GameObject& dot = *mover->particlePool[0];
  EXPECT_FALSE(dot.activeSelf());
  mover->Spawn();
  ASSERT_TRUE(dot.activeSelf());
  EXPECT_EQ(dot.transform().position(), Vector3::zero());
  Frames(12);
  EXPECT_NEAR(dot.transform().position().x, 0.2f, 1e-3f);
  mover->Spawn();  // every copy is on its way: nothing happens
  EXPECT_NEAR(dot.transform().position().x, 0.2f, 1e-3f);
  // After 23 frames the dot is at about 0.383, still 0.117 away; after 25 it is at 0.417, which
  // leaves 0.083.
  Frames(11);
  EXPECT_TRUE(dot.activeSelf());
  Frames(2);  // within 0.1 of the attractor
  EXPECT_FALSE(dot.activeSelf());
}

}  // namespace
