/*
 * Spawns units from the registered templates and checks the wiring of what comes out: body, health
 * bar, animator, shields, loose parts and guns. The fixture loads its catalog and registers the
 * templates against it before a test body runs, so most tests can spawn straight away; those about
 * loading register again with a catalog of their own. Zombies and player robots share the checks
 * in ExpectUnitBody, while small helpers search the animator controller and the transform tree.
 */
#include "game/flow/UnitTemplates.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ZombieFixture.h"
#include "game/combat/BreakablePart.h"
#include "game/combat/DieHelper.h"
#include "game/combat/Dismount.h"
#include "game/combat/HealthBar.h"
#include "game/combat/ShieldHitEffect.h"
#include "game/combat/UnitKinds.h"
#include "game/combat/ZombieAnimationHelper.h"
#include "platform/anim/AnimatorController.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

using combat_testing::ZombieFixture;
using game::Robot;
using game::UnitKinds;
using game::UnitTemplates;

using UnitTemplatesTest = ZombieFixture;

// Index 0 is a valid find, so absence is tested as a negative index, not as zero.
bool HasParameter(const platform::AnimatorController& controller, const char* name) {
  return controller.FindParameter(platform::Animator::StringToHash(name)) >= 0;
}

// The result points into the controller's own state list and is not owned by the caller. An
// unknown name gives nullptr, so callers assert on it before reading motions.
const platform::AnimatorController::State* FindState(const platform::AnimatorController& controller,
                                                     const char* name) {
  const int index = controller.FindState(platform::Animator::StringToHash(name));
  return index < 0 ? nullptr : &controller.states()[static_cast<std::size_t>(index)];
}

// Climbs the parent links until the root's null parent. The walk starts at the part itself, so a
// transform counts as being under itself.
bool IsUnder(const platform::Transform& part, const platform::Transform& ancestor) {
  for (const platform::Transform* at = &part; at; at = at->parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

// Depth-first search that returns the first match: a child is tested before its own descendants,
// and its whole subtree before the next sibling. The root's own name is not tested. With two
// objects of the same name, child order decides which one is found.
const platform::GameObject* FindBelow(const platform::Transform& root, const std::string& name) {
  for (const platform::Transform* child : root.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (const platform::GameObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

// Checks shared by zombies and player robots. A failed ASSERT here returns from this function
// only, and the calling test carries on after it.
void ExpectUnitBody(const Robot& robot) {
  const platform::GameObject& root = robot.gameObject();
  EXPECT_EQ(root.layer, platform::Layers::Units);
  EXPECT_EQ(robot.agent, root.GetComponent<platform::NavMeshAgent>());
  const auto* collider = root.GetComponent<platform::CapsuleCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->isTrigger);
  ASSERT_NE(robot.healthBar, nullptr);
  EXPECT_NE(robot.healthBar->healthBarImage, nullptr);
  // The bar floats over the unit and must not draw a line on the ground.
  std::vector<platform::MeshRenderer*> barParts;
  robot.healthBar->gameObject().GetComponentsInChildren(barParts, true);
  // Without this check the loop below would pass on a bar that has no renderers at all.
  EXPECT_FALSE(barParts.empty());
  for (const platform::MeshRenderer* part : barParts) EXPECT_FALSE(part->castShadows) << part->gameObject().name();
  EXPECT_NE(robot.head, nullptr);
  ASSERT_NE(robot.anim, nullptr);
  EXPECT_TRUE(robot.setAnim);
  const platform::AnimatorController& controller = *robot.anim->controller();
  // The animator is addressed by hashed names, so each parameter is looked up by its text, and the
  // streamed name tells which one is missing.
  for (const char* name : {"Attack", "Speed", "Die", "Blend", "HitImpact", "HitTrigger"}) {
    EXPECT_TRUE(HasParameter(controller, name)) << name;
  }
}

// Registers the templates a second time, now against a local catalog. Each kind's template name in
// the data must equal the name the code registers it under, since Spawn instantiates by that name.
TEST_F(UnitTemplatesTest, TheUnitsDataFileNamesExactlyTheRegisteredTemplates) {
  game::UnitCatalog units;
  std::string error;
  // Fatal on failure, because the loops below dereference the catalog's entries.
  ASSERT_TRUE(UnitTemplates::RegisterAndLoad(scene(), std::filesystem::path(LANEHOLD_DATA_DIR) / "units.json", units,
                                             &error))
      << error;
  for (const auto kind : UnitKinds::zombies) {
    EXPECT_EQ(units.FindZombie(kind)->templateName, UnitTemplates::TemplateName(kind));
  }
  for (const auto kind : UnitKinds::playerRobots) {
    EXPECT_EQ(units.FindRobot(kind)->templateName, UnitTemplates::TemplateName(kind));
  }
  // Compares addresses, not values: the stats must be the entry inside this test's catalog. The
  // fixture registered its own catalog earlier, so this also shows that the later registration is
  // the one in force.
  EXPECT_EQ(Spawn(ZombieType::Tank, {}).robotStats, units.FindZombie(ZombieType::Tank)) << "templates read the catalog";
}

// A failed load must return false, fill the error text and leave the catalog untouched. The Basic
// entry can be found even in a catalog that never loaded; its empty levelStats is what marks it as
// unfilled.
TEST_F(UnitTemplatesTest, AUnitsFileThatDoesNotLoadLeavesTheCatalogAsItWas) {
  game::UnitCatalog units;
  std::string error;
  EXPECT_FALSE(UnitTemplates::RegisterAndLoad(scene(), "no/such/units.json", units, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(units.FindZombie(ZombieType::Basic)->levelStats.empty());
}

// Spawns one zombie of each kind and follows its links: catalog entry, registry, animation helper
// and attack clip.
TEST_F(UnitTemplatesTest, EveryZombieTemplateIsAWiredZombieOfItsKind) {
  for (const ZombieType kind : UnitKinds::zombies) {
    SCOPED_TRACE(UnitTemplates::TemplateName(kind));
    Robot& zombie = Spawn(kind, {0.5f, 0.0f, 30.0f});
    EXPECT_TRUE(zombie.isEnemy);
    EXPECT_EQ(zombie.robotStats, catalog.FindZombie(kind));
    // A fresh zombie takes its health from the first level entry, index 0.
    EXPECT_FLOAT_EQ(zombie.maxHealth, zombie.robotStats->levelStats[0].maxHealth);
    ExpectUnitBody(zombie);
    // The zombie is in the registry's enemy list right after spawning, with no frame run in
    // between. This needs the registry that SetUp makes before the test body starts.
    EXPECT_TRUE(Listed(zombie));

    // The helper is looked up on the object that carries the animator, which need not be the
    // unit's root, so its links back to the robot and agent have to be set explicitly.
    const auto* helper = zombie.anim->gameObject().GetComponent<game::ZombieAnimationHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->robot, &zombie);
    EXPECT_EQ(helper->agent, zombie.agent);

    const auto* attack = FindState(*zombie.anim->controller(), "Attack");
    ASSERT_NE(attack, nullptr);
    const platform::AnimationClip& clip = attack->motions.front().clip;
    // The clip lasts as long as the attackSpeed stat, and the event's time is a share of the clip.
    // The hit therefore lands attackSpeed times kAttackBeat after the clip starts, and moves along
    // when the stat is changed.
    EXPECT_FLOAT_EQ(clip.length, zombie.robotStats->attackSpeed);
    // Exactly one event means one hit for each pass of the clip. It is fatal because events[0] is
    // read next.
    ASSERT_EQ(clip.events.size(), 1u);
    EXPECT_EQ(clip.events[0].function, "Attack");
    EXPECT_FLOAT_EQ(clip.events[0].normalizedTime, UnitTemplates::kAttackBeat);
  }
}

// Each of the four shielded kinds carries a single breakable part made of three fragments. Basic
// is the counter-case that must carry none.
TEST_F(UnitTemplatesTest, ShieldCarriersBreakApartPieceByPiece) {
  for (const ZombieType kind :
       {ZombieType::WoodShield, ZombieType::MetalShield, ZombieType::HotDog, ZombieType::TankProtected}) {
    SCOPED_TRACE(UnitTemplates::TemplateName(kind));
    std::vector<game::BreakablePart*> parts;
    Spawn(kind, {0.5f, 0.0f, 30.0f}).gameObject().GetComponentsInChildren(parts);
    ASSERT_EQ(parts.size(), 1u);
    ASSERT_NE(parts[0]->shieldHitEffect, nullptr);
    EXPECT_EQ(parts[0]->shieldHitEffect->fragments.size(), 3u);
  }
  std::vector<game::BreakablePart*> none;
  Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f}).gameObject().GetComponentsInChildren(none);
  EXPECT_TRUE(none.empty());
}

// The loose copy of every part a zombie carries, in build order.
std::vector<game::DieHelper*> LooseParts(Robot& zombie) {
  std::vector<game::DieHelper*> helpers;
  zombie.gameObject().GetComponentsInChildren(helpers, true);
  return helpers;
}

// Covers three ends for carried parts: broken off before death, dropped at death, and left in
// place when the unit is removed at once. In each helper, disableObject is the piece as worn and
// dismountObject is its loose copy.
TEST_F(UnitTemplatesTest, AKilledShieldZombieDropsThePiecesItStillHadAndAnImmediateRemovalDropsNothing) {
  Robot& zombie = Spawn(ZombieType::WoodShield, {0.5f, 0.0f, 30.0f});
  const std::vector<game::DieHelper*> parts = LooseParts(zombie);
  ASSERT_EQ(parts.size(), 3u) << "one for each plank";
  std::vector<game::BreakablePart*> shield;
  zombie.gameObject().GetComponentsInChildren(shield);
  ASSERT_EQ(shield.size(), 1u);
  // Planks break by number of hits, not by damage, so tiny hits of 0.001 break the first one while
  // the zombie stays alive for the killing blow below.
  for (int i = 0; i < shield[0]->breakDownHits; ++i) zombie.TakeDamage(0.001f, {});
  ASSERT_FALSE(parts[0]->disableObject->gameObject().activeSelf()) << "the first plank is broken off";

  zombie.TakeDamage(1e6f, {});
  ASSERT_TRUE(zombie.isDeath);
  Frames(3);
  EXPECT_FALSE(parts[0]->dismountObject->gameObject().activeSelf()) << "a broken plank does not come back to fall";
  // Starts at 1 because plank 0 is already gone. The helpers come in build order, which puts the
  // first plank to break at index 0.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(parts[i]->disableObject->gameObject().activeSelf());
    EXPECT_TRUE(parts[i]->dismountObject->gameObject().activeSelf());
    ASSERT_EQ(parts[i]->dismountObject->otherObjects.size(), 1u);
    // A kinematic body would ignore gravity, so the fall measured below depends on this being off.
    EXPECT_FALSE(parts[i]->dismountObject->otherObjects[0]->isKinematic());
  }
  // The height is taken after the drop has begun, then compared a quarter second later. From rest
  // under earth gravity a body falls about 0.3 in that time, so the 0.05 margin is passed easily
  // without pinning the exact physics.
  const float before = parts[1]->dismountObject->otherObjects[0]->transform().position().y;
  Seconds(0.25f);
  EXPECT_LT(parts[1]->dismountObject->otherObjects[0]->transform().position().y, before - 0.05f) << "it falls";

  Robot& brute = Spawn(ZombieType::Tank, {2.5f, 0.0f, 30.0f});
  const std::vector<game::DieHelper*> plates = LooseParts(brute);
  ASSERT_EQ(plates.size(), 3u) << "the chest plate and both shoulder plates";
  // Passing true asks for the immediate removal. The plates are still read three frames later, so
  // the test relies on the unit's objects outlasting its removal.
  brute.Die(true);
  Frames(3);
  // The reverse of the killed zombie: the worn plates stay shown and the loose copies stay hidden.
  for (const game::DieHelper* plate : plates) {
    EXPECT_TRUE(plate->disableObject->gameObject().activeSelf());
    EXPECT_FALSE(plate->dismountObject->gameObject().activeSelf());
  }
  std::vector<game::DieHelper*> none;
  Spawn(ZombieType::Basic, {4.5f, 0.0f, 30.0f}).gameObject().GetComponentsInChildren(none, true);
  EXPECT_TRUE(none.empty());
}

// Checks the player's side of the templates: gun, turning parts, ground signs and the extra
// animator parameter for being dragged.
TEST_F(UnitTemplatesTest, PlayerRobotTemplatesCarryTheirGunAndTheHeldPose) {
  for (const RobotType kind : UnitKinds::playerRobots) {
    SCOPED_TRACE(UnitTemplates::TemplateName(kind));
    Robot& robot = Spawn(kind, {0.0f, 0.0f, 2.0f});
    EXPECT_FALSE(robot.isEnemy);
    EXPECT_EQ(robot.robotStats, catalog.FindRobot(kind));
    ExpectUnitBody(robot);
    EXPECT_TRUE(HasParameter(*robot.anim->controller(), "Dragging"));
    ASSERT_EQ(robot.bulletSpawnPosition.size(), 1u);
    const platform::Transform& muzzle = *robot.bulletSpawnPosition[0];
    EXPECT_EQ(muzzle.gameObject().name(), "Muzzle");
    EXPECT_TRUE(IsUnder(muzzle, *robot.rotateTransform)) << "the shots leave the gun as it turns";
    EXPECT_TRUE(IsUnder(*robot.head, *robot.rotateTransform));
    // The muzzle only marks a position, so it must have no renderer of its own.
    EXPECT_EQ(muzzle.gameObject().GetComponent<platform::MeshRenderer>(), nullptr);
    for (const char* sign : {"Marker", "AttackRange"}) {
      const platform::GameObject* object = FindBelow(robot.transform(), sign);
      ASSERT_NE(object, nullptr) << sign;
      const auto* filter = object->GetComponent<platform::MeshFilter>();
      ASSERT_NE(filter, nullptr) << sign << " has nothing to draw";
      EXPECT_NE(filter->sharedMesh, nullptr) << sign;
    }
    // These parts are optional, but one that exists must have a mesh filter. A robot without
    // "Legs" passes; one with a bare "Legs" object fails.
    for (const char* placeholder : {"Body", "Legs", "Arms", "Gun"}) {
      const platform::GameObject* object = FindBelow(robot.transform(), placeholder);
      EXPECT_TRUE(object == nullptr || object->GetComponent<platform::MeshFilter>())
          << placeholder << " is a part with nothing to draw";
    }
    EXPECT_EQ(robot.anim->gameObject().GetComponent<game::ZombieAnimationHelper>(), nullptr);
  }
  // Checked after every robot kind has been spawned. Unlike zombies, which are listed on spawning,
  // player robots stay out of the registry at this point.
  EXPECT_TRUE(registry->playerRobots.empty()) << "a robot joins the fight only when placed";
}

// Registering the empty catalog overrides the loaded one from the fixture, so the spawn finds no
// stats. It must still return a unit, with an error logged and a null robotStats.
TEST_F(UnitTemplatesTest, AUnitMadeBeforeTheCatalogIsLoadedIsLoggedAndLeftWithoutStats) {
  const game::UnitCatalog unloaded;
  UnitTemplates::Register(scene(), unloaded);
  Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "No unit stats loaded for template Zombie_Basic"));
  EXPECT_EQ(zombie.robotStats, nullptr);
  // No check follows: the point is that a unit with null stats gets through a frame without
  // crashing.
  Frames(1);
}

}  // namespace
