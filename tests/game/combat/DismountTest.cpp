/*
 * Checks that a Dismount component frees its pieces to fall and puts them back when its object is
 * enabled again. The fixture builds a parent with two kinematic bodies, and both tests start from
 * DismountObjects. They then read the bodies through the component's own otherObjects list.
 */
#include "game/combat/Dismount.h"

#include <vector>

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "support/WorldFixture.h"

namespace {

class DismountTest : public testing_support::WorldFixture {
 protected:
  // The pieces stand at local (0, 1, 0) and (1, 1, 0), so a restore that mixed up their order
  // would show.
  DismountTest() {
    const platform::Scene::BuildScope scope(scene());
    platform::GameObject& root = Create("broken head");
    dismount = &root.AddComponent<game::Dismount>();
    for (int i = 0; i < 2; ++i) {
      platform::GameObject& piece = scene().CreateObject("piece", &root.transform());
      piece.transform().SetLocalPosition({static_cast<float>(i), 1.0f, 0.0f});
      platform::Rigidbody& body = piece.AddComponent<platform::Rigidbody>();
      body.SetKinematic(true);
      dismount->otherObjects.push_back(&body);
    }
  }

  game::Dismount* dismount = nullptr;
};

TEST_F(DismountTest, DismountingLetsEveryPieceFall) {
  dismount->DismountObjects();
  for (const platform::Rigidbody* body : dismount->otherObjects) EXPECT_FALSE(body->isKinematic());
}

TEST_F(DismountTest, LaterEnablingsPutThePiecesBackWhereTheyFirstStoodAndUpright) {
  ASSERT_EQ(dismount->startPos.size(), 2u);
  dismount->DismountObjects();
  // Position and rotation are both disturbed; otherwise the checks after re-enabling would pass
  // without any restore.
  for (platform::Rigidbody* body : dismount->otherObjects) {
    body->transform().SetLocalPosition({5.0f, -3.0f, 2.0f});
    body->transform().SetLocalRotation(platform::Quaternion::Euler({40.0f, 10.0f, 75.0f}));
  }

  dismount->gameObject().SetActive(false);
  dismount->gameObject().SetActive(true);

  for (std::size_t i = 0; i < dismount->otherObjects.size(); ++i) {
    EXPECT_TRUE(platform::Vector3::Approximately(dismount->otherObjects[i]->transform().localPosition(),
                                                 {static_cast<float>(i), 1.0f, 0.0f}));
    EXPECT_EQ(dismount->otherObjects[i]->transform().localRotation(), platform::Quaternion::identity());
  }
}

}  // namespace
