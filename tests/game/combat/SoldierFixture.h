#pragma once

#include <vector>

#include "ZombieFixture.h"
#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/economy/BaseStats.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletManager.h"
#include "game/flow/BulletSetup.h"
#include "game/combat/BulletTemplates.h"
#include "game/combat/DragManager.h"
#include "game/combat/Soldier.h"
#include "game/flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavigationSystem.h"

namespace combat_testing {

// A level being played on a real navigation mesh: the wall at z 0 with the
// soldiers' band from z 1 to z 5 in front of it, one unlocked base behind
// it at z -3, real bullets and the drag driver. Soldiers come from their
// real templates and are assigned to the base.
class SoldierFixture : public ZombieFixture {
 public:
  static constexpr float kBandNear = 1.0f;
  static constexpr float kBandFar = 5.0f;
  static constexpr platform::Vector3 kBaseSpot{0.0f, 0.0f, -3.0f};

 protected:
  SoldierFixture() {
    platform::NavMeshLayout layout;
    layout.minX = -8.0f;
    layout.maxX = 8.0f;
    layout.minZ = -6.0f;
    layout.maxZ = 40.0f;
    EXPECT_TRUE(platform::NavigationSystem::Of(world).Build(layout));

    game::BulletTemplates::Register(scene());
    bullets = &game::BulletSetup::Build(scene());

    const platform::Scene::BuildScope scope(scene());
    gameManager = &Create("game").AddComponent<game::GameManager>();
    wall = &Wall({0.0f, 0.0f, 0.0f}, 100000.0f);
    wall->soldierMinZ = kBandNear;
    wall->soldierMaxZ = kBandFar;

    bases = &Create("bases").AddComponent<game::BaseManager>();
    base = &MakeBase(kBaseSpot, 0);
    base->unlocked = true;
    dragManager = &Create("drag").AddComponent<game::DragManager>();
  }

  void SetUp() override {
    ZombieFixture::SetUp();
    // The menu's preparation of the next level runs over the first frames.
    Frames(3);
    gameManager->gameOver = false;
  }

  game::Base& MakeBase(platform::Vector3 position, int id) {
    const platform::Scene::BuildScope scope(scene());
    platform::GameObject& object = Create("base");
    object.transform().SetPosition(position);
    platform::GameObject& start = scene().CreateObject("start", &object.transform());
    start.transform().SetPosition(position);
    game::Base& made = object.AddComponent<game::Base>();
    made.stats = &baseStats;
    made.soldierStartPosition = &start.transform();
    made.baseId.value = id;
    bases->bases.push_back(&made);
    return made;
  }

  // A soldier of `kind` on the base, standing there idle after a frame.
  game::Soldier& Deploy(RobotType kind) {
    game::Robot& robot = Spawn(kind, kBaseSpot);
    base->AssignSoldier(robot.soldier);
    Frames(1);
    return *robot.soldier;
  }

  // The base's loading stopped with exactly `shots` loaded.
  void Load(int shots) {
    base->StopReloading();
    base->currentAmount = shots;
    base->SetAmountText();
  }

  // Pressed, carried to `at` and let go, as the drag driver would.
  void Drop(game::Soldier& soldier, platform::Vector3 at) {
    soldier.OnTap();
    ASSERT_TRUE(soldier.dragging()) << "the press did not pick it up";
    soldier.transform().SetPosition(at);
    soldier.MoveObject();
    soldier.EndDrag();
  }

  // Bullets out of their pools now; aimed ones run their flight.
  std::vector<game::Bullet*> Flying() const {
    std::vector<game::Bullet*> flying;
    for (platform::Transform* child : bullets->transform().children()) {
      game::Bullet* bullet = child->gameObject().GetComponent<game::Bullet>();
      if (bullet && child->gameObject().activeSelf()) flying.push_back(bullet);
    }
    return flying;
  }
  static int Aimed(const std::vector<game::Bullet*>& flying) {
    int aimed = 0;
    for (const game::Bullet* bullet : flying) aimed += bullet->isShooting ? 1 : 0;
    return aimed;
  }

  // Frames until `done` holds, at most `limit`; the number run.
  template <typename Predicate>
  int FramesUntil(Predicate done, int limit = 600) {
    int frames = 0;
    while (!done() && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  bool Registered(const game::Robot& robot) const {
    for (const game::Robot* listed : registry->playerRobots) {
      if (listed == &robot) return true;
    }
    return false;
  }

  game::BaseStats baseStats;
  game::BulletManager* bullets = nullptr;
  game::GameManager* gameManager = nullptr;
  game::BaseWall* wall = nullptr;
  game::BaseManager* bases = nullptr;
  game::Base* base = nullptr;
  game::DragManager* dragManager = nullptr;
};

}  // namespace combat_testing
