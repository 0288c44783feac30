/*
 * Plays whole drags against a real scene: a screen point is pressed, moved and released through
 * the input system, and the tests then read what the drag manager holds, where the soldier stands
 * and whether its base is occupied. World points are turned into screen points by the same camera
 * that the scene uses, so each test can name its drop point in field coordinates. Each pointer
 * event is followed by a stepped frame before its result is checked. The end of a level is the
 * exception: its event is raised directly and takes effect at once.
 */
#include "SoldierFixture.h"
#include "game/combat/DragIndicator.h"
#include "platform/render/Renderer.h"
#include "platform/core/Quaternion.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/services/Haptics.h"

namespace {

using combat_testing::SoldierFixture;
using game::Robot;
using game::Soldier;
using platform::Vector2;
using platform::Vector3;

// The field seen from above and behind the bases, with the ground the
// finger's rays land on.
class DragManagerTest : public SoldierFixture {
 protected:
  // The camera looks down from a height of 18 at a pitch of 55 degrees, so the middle of its view
  // meets the ground about 18 / tan 55 = 12.6 units ahead, near z 0.6.
  DragManagerTest() {
    const platform::Scene::BuildScope scope(scene());
    platform::GameObject& view = Create("camera");
    view.tag = platform::Camera::kMainCameraTag;
    view.transform().SetPosition({0.0f, 18.0f, -12.0f});
    view.transform().SetRotation(platform::Quaternion::Euler(55.0f, 0.0f, 0.0f));
    camera = &view.AddComponent<platform::Camera>();

    platform::GameObject& ground = Create("ground");
    ground.layer = platform::Layers::NameToLayer("Ground");
    auto& box = ground.AddComponent<platform::BoxCollider>();
    // The box is 0.1 thick and centred at y -0.05, which puts its top face exactly at y 0. A ray
    // aimed at a point with y 0 therefore lands on that very point, and drops can be compared
    // within 0.01. It spans x -8 to 8 and z -7.5 to 37.5; a drop point outside that has no ground
    // under it.
    box.center = {0.0f, -0.05f, 15.0f};
    box.size = {16.0f, 0.1f, 45.0f};
    platform::Haptics::SetEnabled(true);
    // The haptics record is reached through static calls and is not tied to this scene, so it is
    // emptied here to keep an earlier test's entries out.
    platform::Haptics::ClearRecord();
  }

  // Gives the pixel at which a finger covers a world point. The depth in screen.z is dropped,
  // because a pointer has none.
  Vector2 OnScreen(Vector3 world) const {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }

  platform::InputSystem& input() { return platform::InputSystem::Of(world); }

  platform::Camera* camera = nullptr;
};

TEST_F(DragManagerTest, APointerDragPlacesASoldierInTheBandWhereItThenShootsAZombie) {
  Soldier& soldier = Deploy(RobotType::Pistol);
  Robot& zombie = Spawn(ZombieType::Tank, {1.0f, 0.0f, 20.0f});
  Load(2);

  // The press aims one unit above the base spot, at the soldier's body and not at the ground by
  // its feet.
  input().PointerDown(OnScreen(kBaseSpot + Vector3(0.0f, 1.0f, 0.0f)));
  Frames(1);
  ASSERT_EQ(dragManager->Held(), &soldier);
  EXPECT_FALSE(base->occupied()) << "taken off its base";
  // This has to be an ASSERT: calling back() on an empty record in the next check would be
  // undefined behaviour.
  ASSERT_FALSE(platform::Haptics::Played().empty());
  EXPECT_EQ(platform::Haptics::Played().back(), platform::HapticPreset::SoftImpact);

  const Vector3 spot{0.5f, 0.0f, 3.0f};
  input().PointerMove(OnScreen(spot));
  Frames(1);
  EXPECT_NEAR(soldier.transform().position().x, spot.x, 0.01f);
  EXPECT_NEAR(soldier.transform().position().z, spot.z, 0.01f);
  EXPECT_TRUE(soldier.robot->idle) << "held, not yet fighting";

  // One frame after the release the soldier must be registered, out of idle and already aiming, so
  // placing it includes the first choice of a target.
  input().PointerUp(OnScreen(spot));
  Frames(1);
  EXPECT_EQ(dragManager->Held(), nullptr);
  EXPECT_TRUE(soldier.shooting);
  EXPECT_FALSE(soldier.robot->idle);
  EXPECT_TRUE(Registered(*soldier.robot));
  EXPECT_EQ(soldier.robot->currentTarget, &zombie);

  // The wait ends on the first frame with any health missing, so the loss compared below is that
  // of a single hit.
  FramesUntil([&] { return zombie.currentHealth < zombie.maxHealth; });
  EXPECT_FLOAT_EQ(zombie.maxHealth - zombie.currentHealth, soldier.robot->damage);
}

TEST_F(DragManagerTest, AReleaseOutsideTheBandSendsTheSoldierBackToItsBase) {
  Soldier& soldier = Deploy(RobotType::Pistol);
  Load(1);
  input().PointerDown(OnScreen(kBaseSpot + Vector3(0.0f, 1.0f, 0.0f)));
  Frames(1);
  // Two units past the far edge of the band. The pointer is moved there before the release, so the
  // soldier has left its base and must really be brought back.
  const Vector3 tooFar{0.0f, 0.0f, kBandFar + 2.0f};
  input().PointerMove(OnScreen(tooFar));
  Frames(1);
  input().PointerUp(OnScreen(tooFar));
  Frames(1);

  EXPECT_EQ(dragManager->Held(), nullptr);
  EXPECT_EQ(soldier.transform().position(), kBaseSpot);
  EXPECT_FALSE(soldier.shooting);
  EXPECT_TRUE(base->occupied());
  EXPECT_FALSE(Registered(*soldier.robot));
}

TEST_F(DragManagerTest, TheEndOfALevelDropsAHeldSoldierWithoutPlacingIt) {
  Soldier& soldier = Deploy(RobotType::Pistol);
  Load(1);
  input().PointerDown(OnScreen(kBaseSpot + Vector3(0.0f, 1.0f, 0.0f)));
  Frames(1);
  ASSERT_EQ(dragManager->Held(), &soldier);

  // No frame is stepped between this event and the checks, so the drag must end inside the event
  // itself.
  game::GameManager::OnLevelEnd.Raise();
  EXPECT_EQ(dragManager->Held(), nullptr);
  EXPECT_FALSE(soldier.shooting);
  EXPECT_FALSE(Registered(*soldier.robot));
  EXPECT_FALSE(soldier.dragIndicator->spriteRenderer->enabled());
  // The soldier is left where the drag had it. The later release at z 3 would be a valid drop, so
  // only an ended drag explains a position that does not change.
  const platform::Vector3 left = soldier.transform().position();
  input().PointerUp(OnScreen({0.0f, 0.0f, 3.0f}));
  Frames(2);
  EXPECT_EQ(soldier.transform().position(), left) << "the finger no longer moves it";
}

TEST_F(DragManagerTest, WhileOneSoldierIsHeldAPressOnAnotherIsRefused) {
  Soldier& held = Deploy(RobotType::Pistol);
  Load(1);
  // The second base stands at x 4 in the same row, clear of the press on the first one.
  const Vector3 secondSpot{4.0f, 0.0f, kBaseSpot.z};
  game::Base& second = MakeBase(secondSpot, 1);
  second.unlocked = true;
  Robot& robot = Spawn(RobotType::Pistol, secondSpot);
  second.AssignSoldier(robot.soldier);
  Frames(1);
  // Reloading is stopped and one unit is put in by hand, so that the refusal below comes from the
  // soldier already held and not from an empty base.
  second.StopReloading();
  second.currentAmount = 1;

  input().PointerDown(OnScreen(kBaseSpot + Vector3(0.0f, 1.0f, 0.0f)));
  Frames(1);
  ASSERT_EQ(dragManager->Held(), &held);
  // The tap handler is called directly because the simulated pointer is already down on the first
  // soldier.
  robot.soldier->OnTap();  // as a second finger's press would
  EXPECT_FALSE(robot.soldier->dragging());
  EXPECT_TRUE(second.occupied());
  EXPECT_EQ(dragManager->Held(), &held);
}

TEST_F(DragManagerTest, ALostPointerPutsTheSoldierDownWhereTheFingerWasLast) {
  Soldier& soldier = Deploy(RobotType::Pistol);
  Load(1);
  input().PointerDown(OnScreen(kBaseSpot + Vector3(0.0f, 1.0f, 0.0f)));
  Frames(1);
  const Vector3 spot{-0.5f, 0.0f, 2.5f};
  input().PointerMove(OnScreen(spot));
  Frames(1);
  // ReleaseAll is given no position, so the drop has to use the last point the pointer reported,
  // which is the spot moved to above.
  input().ReleaseAll();  // the window lost the pointer
  Frames(1);

  EXPECT_EQ(dragManager->Held(), nullptr);
  EXPECT_TRUE(soldier.shooting);
  EXPECT_NEAR(soldier.transform().position().x, spot.x, 0.01f);
  EXPECT_NEAR(soldier.transform().position().z, spot.z, 0.01f);
}

TEST_F(DragManagerTest, ASoldierPutAwayMidDragIsNoLongerCarriedOnceItIsBack) {
  Soldier& soldier = Deploy(RobotType::Pistol);
  Load(1);
  input().PointerDown(OnScreen(kBaseSpot + Vector3(0.0f, 1.0f, 0.0f)));
  Frames(1);
  // The soldier goes inactive while the pointer is still down. The next move then finds no active
  // soldier to carry.
  soldier.gameObject().SetActive(false);
  input().PointerMove(OnScreen({0.0f, 0.0f, 2.0f}));
  Frames(1);
  // The finger has not lifted yet. Becoming active again must not resume the old drag, even though
  // more moves and a release follow.
  soldier.gameObject().SetActive(true);
  const Vector3 left = soldier.transform().position();
  input().PointerMove(OnScreen({1.0f, 0.0f, 3.0f}));
  Frames(1);
  input().PointerUp(OnScreen({1.0f, 0.0f, 3.0f}));
  Frames(1);

  // Not carried: the finger's point is at z 3, in the band.
  EXPECT_NEAR(soldier.transform().position().x, left.x, 0.1f);
  // The finger let go at z 3, so a depth still short of the near edge shows that the release did
  // not place the soldier.
  EXPECT_LT(soldier.transform().position().z, kBandNear);
  EXPECT_FALSE(soldier.dragging());
  EXPECT_FALSE(soldier.shooting);
  EXPECT_EQ(dragManager->Held(), nullptr);
  // Parked again before the world closes: it frees one root object at a
  // time, and a soldier enabled on its base would let go of the base's
  // upgrade event after the base is gone.
  soldier.gameObject().SetActive(false);
}

}  // namespace
