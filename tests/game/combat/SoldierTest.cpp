/*
 * Takes soldiers through their round trip on a playable level: loaded on the base, dragged out,
 * shooting, then walking home, respawning or being recalled. A test deploys a soldier, sets the
 * loaded shots and drops it, in that order, because a press without loaded shots picks nothing up.
 * From there it either fires by hand or lets frames run until a condition holds. The base's count,
 * the soldier's own count, the robot's idle flag and the registry of robots in the field change
 * together, so the tests check them side by side.
 */
#include <cmath>
#include <string>
#include <vector>

#include "SoldierFixture.h"
#include "game/bases/RobotMenuManager.h"
#include "game/combat/DragIndicator.h"
#include "game/combat/SoldierUI.h"
#include "game/flow/MainMenuManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

namespace {

using combat_testing::SoldierFixture;
using game::Robot;
using game::Soldier;
using platform::Vector3;

class SoldierTest : public SoldierFixture {
 protected:
  // Reads the text on display, not the count behind it, so a label that was not refreshed is
  // caught.
  std::string ShotsShown(const Soldier& soldier) const { return soldier.soldierUI->amountText->text(); }
  const game::Robot& RobotOf(const Soldier& soldier) const { return *soldier.robot; }
};

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
struct PlacementCase {
  const char* name;
  Vector3 drop;
  bool places;
};

class SoldierPlacementTest : public SoldierTest, public testing::WithParamInterface<PlacementCase> {};

// The unlocked base stands at (0, -3); a locked one at (-4, -3) blocks
// nothing.
TEST_P(SoldierPlacementTest, AReleasePlacesOnlyInTheBandOrClearOfUnlockedBases) {
  MakeBase({-4.0f, 0.0f, -3.0f}, 1);
  Soldier& soldier = Deploy(RobotType::Pistol);
  Load(2);
  const PlacementCase& row = GetParam();

  Drop(soldier, row.drop);
  // These three flags move together: a placed soldier is no longer idle, is registered as a robot
  // in the field and can't be dragged again. A refused one keeps its state from before the press.
  EXPECT_EQ(soldier.robot->idle, !row.places);
  EXPECT_EQ(Registered(*soldier.robot), row.places);
  EXPECT_EQ(soldier.canDrag, !row.places);
  if (row.places) {
    EXPECT_TRUE(soldier.shooting);
    EXPECT_FALSE(base->occupied());
    EXPECT_FLOAT_EQ(soldier.transform().position().z, row.drop.z);
  } else {
    EXPECT_TRUE(base->occupied());
    // Compared exactly, because a refused soldier is set back on its spot at once and does not
    // walk there.
    EXPECT_EQ(soldier.transform().position(), kBaseSpot) << "snapped back";
  }
  EXPECT_FALSE(soldier.dragging());
}

// Taken from the fixture so that the table follows the band if it is moved.
constexpr float kNear = SoldierFixture::kBandNear;
constexpr float kFar = SoldierFixture::kBandFar;
constexpr float kBaseZ = SoldierFixture::kBaseSpot.z;

// The far edge is excluded: z 5 is refused, and so is z 8, however clear of bases it is. At or
// behind the near edge the distance to unlocked bases decides, measured per axis. A drop 1.4 off
// in both x and z is about 1.98 away in a straight line and still refused, while 1.5 off in x
// alone is accepted. The locked base's spot is 4 away from the unlocked one, so it is accepted.
INSTANTIATE_TEST_SUITE_P(
    Band, SoldierPlacementTest,
    testing::Values(PlacementCase{"ExactlyAtTheFarEdge", {0.0f, 0.0f, kFar}, false},
                    PlacementCase{"BeyondTheFarEdge", {0.0f, 0.0f, kFar + 3.0f}, false},
                    PlacementCase{"JustAboveTheNearEdge", {0.0f, 0.0f, std::nextafter(kNear, kFar)}, true},
                    PlacementCase{"OnTheNearEdgeAwayFromBases", {3.0f, 0.0f, kNear}, true},
                    PlacementCase{"BehindTheBand1Point4FromTheBase", {1.4f, 0.0f, kBaseZ + 1.4f}, false},
                    PlacementCase{"BehindTheBand1Point5FromTheBaseInX", {1.5f, 0.0f, kBaseZ}, true},
                    PlacementCase{"OnALockedBase", {-4.0f, 0.0f, kBaseZ}, true}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(SoldierTest, TheMarkerIsColouredByWhetherTheSoldierMayBePutDownWhereItIs) {
  Soldier& soldier = Deploy(RobotType::Pistol);
  Load(1);
  soldier.OnTap();
  platform::Renderer& marker = *soldier.dragIndicator->spriteRenderer;
  EXPECT_TRUE(marker.enabled());
  EXPECT_TRUE(soldier.attackRangeIndicator->activeSelf());

  soldier.transform().SetPosition({0.0f, 0.0f, kBandFar + 1.0f});
  // The marker is judged again in this call. Setting the transform directly, as the test does,
  // would leave the old colour.
  soldier.MoveObject();
  EXPECT_EQ(marker.materials.front().GetColor("_Color"), soldier.dragIndicator->cantPlaceColor);
  soldier.transform().SetPosition({0.0f, 0.0f, 3.0f});
  soldier.MoveObject();
  EXPECT_EQ(marker.materials.front().GetColor("_Color"), soldier.dragIndicator->canPlaceColor);

  // Released at z 3, a valid spot, so this covers the hiding of both indicators after a successful
  // drop.
  soldier.EndDrag();
  EXPECT_FALSE(marker.enabled());
  EXPECT_FALSE(soldier.attackRangeIndicator->activeSelf());
}

TEST_F(SoldierTest, APressIsIgnoredWithoutLoadedShotsOrBetweenLevels) {
  Soldier& soldier = Deploy(RobotType::Pistol);
  Load(0);
  soldier.OnTap();
  EXPECT_FALSE(soldier.dragging()) << "no loaded shots";

  // With a shot loaded, the first obstacle is gone and the refusal below can come only from
  // gameOver.
  Load(1);
  gameManager->gameOver = true;
  soldier.OnTap();
  EXPECT_FALSE(soldier.dragging()) << "between levels";
  EXPECT_TRUE(base->occupied());
}

TEST_F(SoldierTest, BetweenLevelsAPressOnASoldierStandingOnItsBaseOpensTheBasesMenu) {
  Soldier& soldier = Deploy(RobotType::Pistol);
  auto& robotMenu = Create("robot menu").AddComponent<game::RobotMenuManager>();
  robotMenu.menuPanel = &Create("menu");
  // Closed beforehand, so the open menu at the end has to come from the press.
  robotMenu.menuPanel->SetActive(false);
  auto& mainMenu = Create("main menu").AddComponent<game::MainMenuManager>();
  Frames(1);
  mainMenu.SetPageState(game::MainMenuManager::PageState::UpgradeMenu);
  gameManager->gameOver = true;

  // The same call that starts a drag during play. With gameOver set it selects the base instead.
  soldier.OnTap();
  EXPECT_TRUE(robotMenu.IsMenuOpen());
  EXPECT_EQ(game::Base::currentSelectedBase, base);
  EXPECT_FALSE(soldier.dragging());
}

TEST_F(SoldierTest, WithOneShotItFiresOnceShowsZeroAndWalksBackATenthOfASecondLater) {
  Soldier& soldier = Deploy(RobotType::Pistol);
  Robot& zombie = Spawn(ZombieType::Tank, {1.0f, 0.0f, 20.0f});
  Load(1);
  Drop(soldier, {0.0f, 0.0f, 3.0f});
  // No frame has run since the release, so the target is chosen as part of the drop.
  EXPECT_EQ(soldier.robot->currentTarget, &zombie);

  // Stops on the frame the shot leaves, while the bullet is still on its way. The damage is
  // therefore checked at the very end.
  FramesUntil([&] { return soldier.currentAmmoAmount == 0; });
  const float shotAt = platform::Time::time();
  EXPECT_EQ(Flying().size(), 1u);
  EXPECT_EQ(Aimed(Flying()), 1);
  EXPECT_EQ(ShotsShown(soldier), "0");
  EXPECT_FALSE(soldier.shooting);
  // The shot is taken from the base's count as well as from the soldier's own.
  EXPECT_EQ(base->currentAmount, 0);
  EXPECT_EQ(soldier.robot->currentTarget, nullptr);
  // It has stopped shooting and let go of its target but stands still until the return delay has
  // passed.
  EXPECT_FALSE(soldier.robot->returningToBase);

  FramesUntil([&] { return soldier.robot->returningToBase; });
  // The state is polled once a frame, so the measured delay can be off by one frame.
  EXPECT_NEAR(platform::Time::time() - shotAt, Soldier::kReturnDelay, 1.0f / 60.0f);
  // It leaves the registry when it sets off, not when it arrives.
  EXPECT_FALSE(Registered(*soldier.robot));

  int arrivals = 0;
  // Subscribed once the walk home has begun, so earlier arrivals are not counted. The handler
  // refers to a local variable and has to be removed before the test ends.
  platform::EventToken token = soldier.robot->OnTargetReached.Subscribe([&](platform::Transform*) { ++arrivals; });
  FramesUntil([&] { return soldier.robot->idle; });
  // Extra idle frames that would expose an arrival being reported again.
  Frames(30);
  soldier.robot->OnTargetReached.Unsubscribe(token);
  EXPECT_EQ(arrivals, 1);
  // It walks home on the mesh and stops close to the spot, so an exact comparison would be wrong
  // here.
  EXPECT_LE(Vector3::Distance(soldier.transform().position(), kBaseSpot), 0.3f);
  EXPECT_TRUE(base->occupied());
  EXPECT_FALSE(base->reloading.IsNull()) << "loading again";

  FramesUntil([&] { return zombie.currentHealth < zombie.maxHealth; });
  EXPECT_FLOAT_EQ(zombie.maxHealth - zombie.currentHealth, soldier.robot->damage) << "the one shot landed";
}

TEST_F(SoldierTest, APumpGunAimsAtMostItsBurstAndFillsTheRestWithHarmlessPellets) {
  Soldier& soldier = Deploy(RobotType::Pumpgun);
  Robot& near = Spawn(ZombieType::Tank, {1.0f, 0.0f, 20.0f});
  Robot& far = Spawn(ZombieType::Tank, {-1.0f, 0.0f, 25.0f});
  Robot& outside = Spawn(ZombieType::Tank, {6.5f, 0.0f, 20.0f});
  Load(1);
  Drop(soldier, {0.0f, 0.0f, 3.0f});

  // Called directly with no frame in between, so the counts below belong to this one volley.
  soldier.Shoot();
  EXPECT_EQ(Flying().size(), 3u);
  // The burst is three and two zombies are in reach, so 3 - 2 = 1 bullet is left over as a pellet.
  EXPECT_EQ(Aimed(Flying()), 2) << "two aimed bullets and one pellet";

  // Damage arrives with the bullets, so health is read after the last one is back in its pool.
  FramesUntil([&] { return Flying().empty(); });
  EXPECT_FLOAT_EQ(near.maxHealth - near.currentHealth, soldier.robot->damage);
  EXPECT_FLOAT_EQ(far.maxHealth - far.currentHealth, soldier.robot->damage);
  EXPECT_FLOAT_EQ(outside.currentHealth, outside.maxHealth);
}

TEST_F(SoldierTest, APumpGunWithNothingInRangeFiresOnlyPellets) {
  Soldier& soldier = Deploy(RobotType::Pumpgun);
  Robot& outside = Spawn(ZombieType::Tank, {6.5f, 0.0f, 20.0f});
  Load(1);
  Drop(soldier, {0.0f, 0.0f, 3.0f});

  soldier.Shoot();
  const std::vector<game::Bullet*> pellets = Flying();
  ASSERT_EQ(pellets.size(), 3u);
  // An empty field does not hold back the shot: all three leave, none of them aimed.
  EXPECT_EQ(Aimed(pellets), 0);
  FramesUntil([&] { return Flying().empty(); });
  EXPECT_FLOAT_EQ(outside.currentHealth, outside.maxHealth);
}

// Counts the bullets out of their pools at each physics step, before that
// step's waiting routines resume.
class StepProbe : public platform::Behaviour {
 public:
  // Has to be set before the first physics step, since calling an empty std::function throws.
  std::function<int()> count;
  std::vector<int> seen;
  void FixedUpdate() override { seen.push_back(count()); }
};

// The parameter says whether a zombie stands in front of the soldier.
class BurstTest : public SoldierTest, public testing::WithParamInterface<bool> {};

TEST_P(BurstTest, ABurstRifleFiresThreeBulletsTwoPhysicsStepsApartAllAimedOrAllStraight) {
  const bool withTarget = GetParam();
  Soldier& soldier = Deploy(RobotType::BurstRifle);
  Robot* zombie = withTarget ? &Spawn(ZombieType::Tank, {1.0f, 0.0f, 30.0f}) : nullptr;
  Load(1);
  Drop(soldier, {0.0f, 0.0f, 3.0f});
  // In place before the shot, so no physics step between the first and the third bullet is missed.
  StepProbe& probe = Create("probe").AddComponent<StepProbe>();
  probe.count = [this] { return static_cast<int>(Flying().size()); };

  soldier.Shoot();
  // The first bullet leaves within the call itself and the other two follow from later steps.
  EXPECT_EQ(Flying().size(), 1u);
  Frames(12);
  ASSERT_EQ(Flying().size(), 3u);
  EXPECT_EQ(Aimed(Flying()), withTarget ? 3 : 0);

  // The second and third bullets show up two steps apart.
  std::vector<int> firstStepWith(4, -1);
  // Finds the step at which each count was first seen. Readings of 1, 1, 2, 2, 3 give steps 0, 2
  // and 4 for one, two and three bullets, so both gaps are 2. The probe sees a new bullet one step
  // late, but equally so for the second and the third.
  for (int step = 0; step < static_cast<int>(probe.seen.size()); ++step) {
    const auto inFlight = static_cast<std::size_t>(probe.seen[static_cast<std::size_t>(step)]);
    // The count is used as an index into four entries, 0 to 3, so a fourth bullet has to end the
    // test before the access.
    ASSERT_LT(inFlight, firstStepWith.size()) << "more bullets in flight than one burst fires";
    if (firstStepWith[inFlight] < 0) firstStepWith[inFlight] = step;
  }
  EXPECT_EQ(firstStepWith[3] - firstStepWith[2], 2);
  EXPECT_EQ(firstStepWith[2] - firstStepWith[1], 2);

  FramesUntil([&] { return Flying().empty(); });
  if (zombie) {
    EXPECT_FLOAT_EQ(zombie->maxHealth - zombie->currentHealth, 3.0f * soldier.robot->damage);
  }
}

INSTANTIATE_TEST_SUITE_P(Target, BurstTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "AtAZombie" : "StraightAhead");
                         });

TEST_F(SoldierTest, AKilledSoldierShowsZeroAtOnceAndIsBackOnItsBaseThreeSecondsLaterWithTheBaseCountKept) {
  Soldier& soldier = Deploy(RobotType::Pistol);
  Spawn(ZombieType::Tank, {1.0f, 0.0f, 20.0f});
  Load(4);
  Drop(soldier, {0.0f, 0.0f, 3.0f});
  Frames(2);
  // Two frames are too short for a shot to leave, so the soldier still carries all four it took
  // from the base.
  ASSERT_EQ(soldier.currentAmmoAmount, 4);

  Robot& robot = *soldier.robot;
  // Damage equal to the remaining health is already lethal.
  robot.TakeDamage(robot.currentHealth, robot.transform().position());
  ASSERT_TRUE(robot.isDeath);
  EXPECT_EQ(soldier.currentAmmoAmount, 0);
  EXPECT_EQ(ShotsShown(soldier), "0");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Soldier dies, respawn or buy new?"));
  EXPECT_EQ(base->currentAmount, 4);

  // The two waits straddle the cooldown, from 0.1 seconds before it to 0.1 after, which pins the
  // respawn to that moment.
  Seconds(soldier.deathCooldown - 0.1f);
  EXPECT_TRUE(robot.isDeath) << "still lying in the field";
  Seconds(0.2f);
  EXPECT_FALSE(robot.isDeath);
  EXPECT_EQ(soldier.transform().position(), kBaseSpot);
  EXPECT_TRUE(robot.idle);
  EXPECT_FALSE(Registered(robot));
  EXPECT_TRUE(base->occupied());
  EXPECT_EQ(base->currentAmount, 4) << "the base's count survives the death";

  Seconds(1.1f);
  EXPECT_EQ(base->currentAmount, 5) << "loading resumed";
  EXPECT_EQ(ShotsShown(soldier), "5");
  // Stops the loading and fixes the count, so the press below does not depend on how far loading
  // has got.
  Load(1);
  soldier.OnTap();
  EXPECT_TRUE(soldier.dragging()) << "it can be taken out again";
}

TEST_F(SoldierTest, AtTheEndOfAWaveASoldierInTheFieldIsBackOnItsBaseAfterTheLevelEndDelay) {
  Soldier& soldier = Deploy(RobotType::Pistol);
  Spawn(ZombieType::Tank, {1.0f, 0.0f, 20.0f});
  Load(5);
  Drop(soldier, {0.0f, 0.0f, 3.0f});
  Frames(2);

  // Set before the event is raised, so that whatever reacts to the end of the wave already finds
  // the level over.
  gameManager->gameOver = true;
  game::WaveLoop::OnWaveEnd.Raise();
  EXPECT_EQ(soldier.currentAmmoAmount, 0) << "the base cleared its shots";
  Seconds(game::GameManager::LevelEndDelay - 0.1f);
  // The shots are gone at once, but the soldier stays in the field until the delay has run out.
  EXPECT_NE(soldier.transform().position(), kBaseSpot);
  Seconds(0.2f);
  EXPECT_EQ(soldier.transform().position(), kBaseSpot);
  EXPECT_TRUE(soldier.robot->idle);
  EXPECT_FALSE(Registered(*soldier.robot));
  EXPECT_TRUE(base->occupied());
  EXPECT_TRUE(base->reloading.IsNull()) << "no loading between levels";
}

}  // namespace
