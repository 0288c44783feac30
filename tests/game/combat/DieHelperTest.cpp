/*
 * Checks that a zombie killed by damage trades its intact head for a breakable copy that falls
 * apart shortly afterwards, and that immediate removal skips the trade. Both heads sit under the
 * model that carries the helper, and the zombie above it starts the change by dying.
 */
#include "game/combat/DieHelper.h"

#include "game/combat/Dismount.h"
#include "game/combat/Robot.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "support/WorldFixture.h"

namespace {

// A zombie whose head can come off: the intact head and its breakable
// version, one kinematic piece, under a DieHelper that finds the zombie up
// the hierarchy.
class DieHelperTest : public testing_support::WorldFixture {
 protected:
  DieHelperTest() {
    const platform::Scene::BuildScope scope(scene());
    platform::GameObject& root = Create("zombie");
    platform::GameObject& model = scene().CreateObject("model", &root.transform());
    head = &scene().CreateObject("head", &model.transform());
    head->transform().SetPosition({1.0f, 2.0f, 3.0f});
    platform::GameObject& broken = scene().CreateObject("broken head", &model.transform());
    platform::GameObject& piece = scene().CreateObject("piece", &broken.transform());
    body = &piece.AddComponent<platform::Rigidbody>();
    body->SetKinematic(true);
    dismount = &broken.AddComponent<game::Dismount>();
    dismount->otherObjects.push_back(body);

    helper = &model.AddComponent<game::DieHelper>();
    helper->disableObject = &head->transform();
    helper->dismountObject = dismount;

    // Added after the helper that looks for it, which works because the helper's search has not
    // yet run while the build scope is open.
    zombie = &root.AddComponent<game::Robot>();
    zombie->isEnemy = true;
    zombie->maxHealth = 10.0f;
  }

  // Checks both halves, since a swap done only in part would show two heads or none.
  bool HeadOn() const { return head->activeSelf() && !dismount->gameObject().activeSelf(); }

  game::Robot* zombie = nullptr;
  game::DieHelper* helper = nullptr;
  game::Dismount* dismount = nullptr;
  platform::GameObject* head = nullptr;
  platform::Rigidbody* body = nullptr;
};

TEST_F(DieHelperTest, EnablingPutsTheIntactPartOnAndTheBreakableOneInItsPlace) {
  EXPECT_EQ(helper->robot, zombie);
  EXPECT_TRUE(HeadOn());
  // The breakable head was created without a position of its own, so it can only have got this one
  // from the intact head.
  EXPECT_TRUE(platform::Vector3::Approximately(dismount->transform().position(), {1.0f, 2.0f, 3.0f}));
}

TEST_F(DieHelperTest, DeathByDamageSwapsThePartAndItFallsApartAfterAPhysicsStep) {
  // Twice the maximum health of 10, so one hit is enough to kill.
  zombie->TakeDamage(20.0f, {});
  ASSERT_TRUE(zombie->isDeath);
  EXPECT_FALSE(head->activeSelf());
  EXPECT_TRUE(dismount->gameObject().activeSelf());
  // The pieces are still held right after the swap; they come loose only in the frames that
  // follow.
  EXPECT_TRUE(body->isKinematic());

  Frames(2);
  EXPECT_FALSE(body->isKinematic());
}

TEST_F(DieHelperTest, ImmediateRemovalKeepsThePartWhole) {
  // Dying with true takes the zombie away at once, so the head is neither swapped nor released.
  zombie->Die(true);
  EXPECT_TRUE(HeadOn());
  EXPECT_TRUE(body->isKinematic());
}

}  // namespace
