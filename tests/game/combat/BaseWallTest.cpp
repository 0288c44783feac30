/*
 * Follows damage to the wall through its three outcomes: lost health, a shake of the view and, at
 * zero, a lost wave. The fixture builds a rig with ScreenShake, a wall with its two looks and
 * placement markers, and a RecordingWaveLoop that counts failures. Hits arrive through TakeDamage,
 * and the tests watch lastShakeTime and the rig's position to tell a throttled or suppressed shake
 * from a real one. Raising OnPrepareLevel rebuilds the wall. Time matters throughout, because the
 * shake throttle compares against the last shake.
 */
#include "game/combat/BaseWall.h"

#include "game/combat/HealthBar.h"
#include "game/combat/RecordingWaveLoop.h"
#include "game/combat/ScreenShake.h"
#include "game/core/ReduceMotion.h"
#include "game/economy/SaveKeys.h"
#include "game/flow/GameManager.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "support/WorldFixture.h"

namespace {

using game::BaseWall;
using game::ScreenShake;

// The wave loop is a member, so it exists before the constructor body builds the wall.
class BaseWallTest : public testing_support::WorldFixture {
 protected:
  static constexpr float kMaxHealth = 100.0f;

  BaseWallTest() {
    // The scope holds until the last field is set, because the wall reads its maximum health and
    // the marker depths as it starts.
    const platform::Scene::BuildScope scope(scene());
    platform::GameObject& rig = Create("rig");
    // The resting place is away from the origin, so a shake that ended by resetting the rig to
    // zero would be caught.
    rig.transform().SetLocalPosition({0.0f, 12.0f, -6.0f});
    shake = &rig.AddComponent<ScreenShake>();

    platform::GameObject& root = Create("wall");
    destroyed = &scene().CreateObject("destroyed", &root.transform());
    standing = &scene().CreateObject("standing", &root.transform());
    platform::GameObject& minMarker = scene().CreateObject("min", &root.transform());
    platform::GameObject& maxMarker = scene().CreateObject("max", &root.transform());
    minMarker.transform().SetPosition({0.0f, 0.0f, 2.0f});
    maxMarker.transform().SetPosition({0.0f, 0.0f, 9.5f});
    platform::GameObject& barRoot = scene().CreateObject("bar", &root.transform());
    auto& bar = barRoot.AddComponent<game::HealthBar>();
    bar.healthBar = &scene().CreateObject("bars", &barRoot.transform());
    bar.healthBarImage = &scene().CreateObject("fill", &bar.healthBar->transform()).AddComponent<platform::Image>();

    wall = &root.AddComponent<BaseWall>();
    wall->maxHealth = kMaxHealth;
    wall->healthBar = &bar;
    wall->destroyedBase = destroyed;
    wall->normalBase = standing;
    wall->soldierMinPosition = &minMarker.transform();
    wall->soldierMaxPosition = &maxMarker.transform();
  }

  // Past the first shake length of the game, which the throttle counts from
  // time zero.
  void SetUp() override { Seconds(1.0f); }

  game::RecordingWaveLoop waveLoop;
  ScreenShake* shake = nullptr;
  BaseWall* wall = nullptr;
  platform::GameObject* destroyed = nullptr;
  platform::GameObject* standing = nullptr;
};

TEST_F(BaseWallTest, StandsAtFullHealthWithItsPlacementBandAndSofterFlash) {
  EXPECT_EQ(BaseWall::Instance, wall);
  EXPECT_FLOAT_EQ(wall->currentHealth, kMaxHealth);
  // The band comes from the z of the two markers, 2 and 9.5.
  EXPECT_FLOAT_EQ(wall->soldierMinZ, 2.0f);
  EXPECT_FLOAT_EQ(wall->soldierMaxZ, 9.5f);
  EXPECT_FLOAT_EQ(wall->lerpTime, 0.25f);
  EXPECT_FLOAT_EQ(wall->targetLerpValue, 0.25f);
  EXPECT_TRUE(wall->blinkWhite);
}

TEST_F(BaseWallTest, HitsWithinAShakeLengthShakeTheViewOnce) {
  wall->TakeDamage(1.0f, {});
  const float first = shake->lastShakeTime;
  EXPECT_GT(first, 0.0f);

  // The hits fall at about 0, 0.3 and 0.6 seconds. The second is still within the length of the
  // first shake and leaves its time untouched; the third is past it and shakes again. All three
  // cost health: 100 - 3 = 97.
  Seconds(0.3f);
  wall->TakeDamage(1.0f, {});
  EXPECT_EQ(shake->lastShakeTime, first);

  Seconds(0.3f);
  wall->TakeDamage(1.0f, {});
  EXPECT_GT(shake->lastShakeTime, first);
  EXPECT_FLOAT_EQ(wall->currentHealth, 97.0f);
}

TEST_F(BaseWallTest, ShakeMovesTheRigAndPutsItBackWhenDone) {
  const platform::Vector3 rest = shake->transform().localPosition();
  wall->TakeDamage(1.0f, {});
  Frames(5);
  // The tolerance is wider here than in the check after the shake: the rig must be clearly
  // displaced at first and then almost exactly back, so that repeated shakes do not make the view
  // drift.
  EXPECT_FALSE(platform::Vector3::Approximately(shake->transform().localPosition(), rest, 1e-4f));

  Seconds(1.0f);
  EXPECT_TRUE(platform::Vector3::Approximately(shake->transform().localPosition(), rest, 1e-6f));
}

TEST_F(BaseWallTest, AShakeLeavesTheGamesRandomSequenceAlone) {
  // Copies the generator's state. The copy moves on just once, in the last line, so the two agree
  // only if the shake drew nothing from the shared generator in between.
  platform::RandomSource expected = platform::Random::Instance();
  wall->TakeDamage(1.0f, {});
  Seconds(1.0f);
  EXPECT_EQ(platform::Random::NextUInt(), expected.NextUInt()) << "the spawns and aims after a shake are the same";
}

TEST_F(BaseWallTest, ReducedMotionOrADisabledShakeKeepsTheViewStill) {
  const platform::Vector3 rest = shake->transform().localPosition();
  // Hits the wall and demands an unmoved rig and an unchanged shake time. The closing second lets
  // the throttle run out, so it cannot be the reason the next hit stays still.
  const auto hitAndLook = [&] {
    const float last = shake->lastShakeTime;
    wall->TakeDamage(1.0f, {});
    Frames(5);
    EXPECT_EQ(shake->transform().localPosition(), rest);
    EXPECT_EQ(shake->lastShakeTime, last);
    Seconds(1.0f);
  };
  game::ReduceMotion::Store(true);
  EXPECT_EQ(store.GetInt(game::SaveKeys::reduceMotionKey, 0), 1);
  hitAndLook();
  game::ReduceMotion::Store(false);
  shake->SetEnabled(false);
  hitAndLook();
  shake->SetEnabled(true);
  // The counter-check: with both switches back, the same hit moves the rig, so the stillness
  // before came from the switches.
  wall->TakeDamage(1.0f, {});
  Frames(5);
  EXPECT_NE(shake->transform().localPosition(), rest);
}

TEST_F(BaseWallTest, FallingToZeroLosesTheWaveAndEveryLaterHitReportsItAgainWithoutShaking) {
  wall->TakeDamage(100.0f, {});
  EXPECT_TRUE(wall->isDeath);
  EXPECT_FLOAT_EQ(wall->currentHealth, 0.0f);
  EXPECT_TRUE(destroyed->activeSelf());
  EXPECT_FALSE(standing->activeSelf());
  EXPECT_EQ(waveLoop.wavesFailed, 1);

  const float shakeOfTheFall = shake->lastShakeTime;
  // Waiting out the throttle leaves the wall's death as the reason that the next hit does not
  // shake.
  Seconds(1.0f);
  wall->TakeDamage(5.0f, {});
  EXPECT_EQ(shake->lastShakeTime, shakeOfTheFall);
  // A hit on the fallen wall reports the loss a second time, so whoever receives it has to cope
  // with repeats. The health goes back to 0 instead of staying at -5.
  EXPECT_EQ(waveLoop.wavesFailed, 2);
  EXPECT_FLOAT_EQ(wall->currentHealth, 0.0f);
}

TEST_F(BaseWallTest, PreparingTheNextLevelRebuildsTheWall) {
  // Raised while the wall still has 100 health: the rebuild must read the current maximum and
  // refill to 150, not to the value the wall started with.
  wall->maxHealth = 150.0f;
  wall->TakeDamage(200.0f, {});

  game::GameManager::OnPrepareLevel.Raise();

  EXPECT_FALSE(wall->isDeath);
  EXPECT_FLOAT_EQ(wall->currentHealth, 150.0f);
  EXPECT_FALSE(destroyed->activeSelf());
  EXPECT_TRUE(standing->activeSelf());
  EXPECT_EQ(waveLoop.wavesFailed, 1);
}

TEST_F(BaseWallTest, LostWallWithoutAWaveLoopJustFalls) {
  // The fall has to work without a wave loop to report to, so the instance is checked before use.
  game::WaveLoop::Instance = nullptr;
  wall->TakeDamage(100.0f, {});
  EXPECT_TRUE(wall->isDeath);
  EXPECT_TRUE(destroyed->activeSelf());
}

}  // namespace
