/*
 * Checks a health bar made of two fills: the main one takes a new value at once, while the
 * trailing one runs after it and comes to rest slightly below. The expected numbers fit a trail
 * that moves 0.5 per second and settles 0.05 under its target. A new value during a run changes
 * the goal of the same trail. Showing, hiding and turning towards the main camera hang together,
 * since a hidden bar is not turned and must be brought round at the moment it shows.
 */
#include "game/combat/HealthBar.h"

#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "support/WorldFixture.h"

namespace {

using game::HealthBar;

class HealthBarTest : public testing_support::WorldFixture {
 protected:
  // The component sits on the root and the two images sit under a child called bars. Only that
  // child is switched off when the bar hides, so the component stays active and can show it again.
  HealthBarTest() {
    const platform::Scene::BuildScope scope(scene());
    platform::GameObject& root = Create("bar");
    bars = &scene().CreateObject("bars", &root.transform());
    bar = &root.AddComponent<HealthBar>();
    bar->healthBar = bars;
    bar->healthBarImage = &scene().CreateObject("fill", &bars->transform()).AddComponent<platform::Image>();
    bar->smoothHealthBarImage = &scene().CreateObject("trail", &bars->transform()).AddComponent<platform::Image>();
  }

  float Fill() const { return bar->healthBarImage->fillAmount(); }
  float Trail() const { return bar->smoothHealthBarImage->fillAmount(); }

  HealthBar* bar = nullptr;
  platform::GameObject* bars = nullptr;
};

// Health is a fraction, and the bar shows only strictly between 0 and 1. The fill and the target
// are updated even when the result is hidden.
TEST_F(HealthBarTest, BarsShowOnlyWhilePartlyDamagedAndTheMainFillJumpsAtOnce) {
  struct Case {
    float health;
    bool shown;
  };
  // All cases run on one bar in this order, so it is hidden at 0 and must come back at 0.99.
  for (const Case c : {Case{1.0f, false}, Case{0.5f, true}, Case{0.0f, false}, Case{0.99f, true}}) {
    SCOPED_TRACE(c.health);
    bar->SetHealth(c.health);
    EXPECT_EQ(bars->activeSelf(), c.shown);
    EXPECT_FLOAT_EQ(Fill(), c.health);
    EXPECT_FLOAT_EQ(bar->_targetHealth, c.health);
  }
}

TEST_F(HealthBarTest, TrailingFillFollowsAtItsSpeedAndSettlesBelowTheTarget) {
  bar->SetHealth(0.5f);
  EXPECT_TRUE(bar->isLerping);

  // From a full bar, half a second at 0.5 per second takes the trail to 1 - 0.25 = 0.75.
  Seconds(0.5f);
  EXPECT_NEAR(Trail(), 0.75f, 0.01f);

  // After 1.1 seconds in total the trail has stopped at 0.5 - 0.05 = 0.45, not at the health
  // itself.
  Seconds(0.6f);
  EXPECT_FALSE(bar->isLerping);
  EXPECT_FLOAT_EQ(Trail(), 0.45f);
}

TEST_F(HealthBarTest, NewHealthRedirectsTheRunningTrail) {
  bar->SetHealth(0.5f);
  // The trail is near 0.9 when the target rises to 0.8. It still has to fall, and it now rests at
  // 0.8 - 0.05 = 0.75 instead of 0.45.
  Seconds(0.2f);
  bar->SetHealth(0.8f);
  Seconds(1.0f);
  EXPECT_FALSE(bar->isLerping);
  EXPECT_FLOAT_EQ(Trail(), 0.75f);
}

TEST_F(HealthBarTest, FillObjectsStretchInXToTheirFill) {
  // The three scales differ, so a change that touched y or z as well as x would be noticed.
  bar->healthBarImage->transform().SetLocalScale({1.0f, 2.0f, 3.0f});
  bar->SetHealth(0.5f);
  const platform::Vector3 fillScale = bar->healthBarImage->transform().localScale();
  EXPECT_FLOAT_EQ(fillScale.x, 0.5f);
  EXPECT_FLOAT_EQ(fillScale.y, 2.0f);
  EXPECT_FLOAT_EQ(fillScale.z, 3.0f);

  Seconds(2.0f);
  EXPECT_FLOAT_EQ(bar->smoothHealthBarImage->transform().localScale().x, Trail());
}

TEST_F(HealthBarTest, BarOutOfTheSceneIgnoresHealth) {
  // Health that arrives while the object is inactive is dropped and not kept for later: the fill
  // is still full once the bar returns.
  bar->gameObject().SetActive(false);
  bar->SetHealth(0.5f);
  bar->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_FALSE(bar->isLerping);
}

TEST_F(HealthBarTest, BarPooledMidTrailTrailsAgainInItsNextLife) {
  bar->SetHealth(0.5f);
  Frames(3);
  // Switching the object off cuts the trail short. If the bar still believed that a trail was
  // running, the next SetHealth would start none and the fill would never reach 0.2 - 0.05 = 0.15.
  bar->gameObject().SetActive(false);
  bar->gameObject().SetActive(true);

  bar->SetHealth(0.2f);
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(Trail(), 0.15f);
}

TEST_F(HealthBarTest, HealthBelowZeroStillLetsTheTrailSettle) {
  // Taken literally, the trail would have to rest at -0.45, which a fill cannot show. It must stop
  // at 0 instead, and 2.5 seconds are enough for the 2 seconds that the way from 1 to 0 takes.
  bar->SetHealth(-0.4f);
  Seconds(2.5f);
  EXPECT_FALSE(bar->isLerping);
  EXPECT_FLOAT_EQ(Trail(), 0.0f);
}

TEST_F(HealthBarTest, FacesTheMainCamera) {
  platform::GameObject& cameraObject = Create("camera");
  cameraObject.tag = platform::Camera::kMainCameraTag;
  cameraObject.transform().SetRotation(platform::Quaternion::Euler(50.0f, 20.0f, 0.0f));
  cameraObject.AddComponent<platform::Camera>();
  // The bar starts turned away. It has to copy the camera's rotation rather than look at the
  // camera's position, which is why the two rotations are compared.
  bar->transform().SetRotation(platform::Quaternion::Euler(0.0f, 180.0f, 0.0f));

  Frames(1);

  EXPECT_TRUE(bar->transform().rotation() == cameraObject.transform().rotation());
}

TEST_F(HealthBarTest, AHiddenBarIsNotTurnedButFacesTheCameraTheMomentItShows) {
  platform::GameObject& cameraObject = Create("camera");
  cameraObject.tag = platform::Camera::kMainCameraTag;
  cameraObject.AddComponent<platform::Camera>();
  const platform::Quaternion away = platform::Quaternion::Euler(0.0f, 180.0f, 0.0f);
  // Full health hides the bars, so the following frames run with nothing to turn.
  bar->SetHealth(1.0f);
  ASSERT_FALSE(bars->activeSelf());
  bar->transform().SetRotation(away);
  cameraObject.transform().SetRotation(platform::Quaternion::Euler(50.0f, 20.0f, 0.0f));

  Frames(3);
  EXPECT_TRUE(bar->transform().rotation() == away);

  // Shown between frames: no late update has turned it yet.
  bar->SetHealth(0.5f);
  EXPECT_TRUE(bars->activeSelf());
  // No frame has passed since SetHealth, so the turn must happen inside that call; otherwise the
  // bar would appear at its old angle first.
  EXPECT_TRUE(bar->transform().rotation() == cameraObject.transform().rotation());

  // Once the bar is visible, the per-frame turning has to take over again and follow a camera that
  // moves.
  cameraObject.transform().SetRotation(platform::Quaternion::Euler(30.0f, -40.0f, 0.0f));
  Frames(1);
  EXPECT_TRUE(bar->transform().rotation() == cameraObject.transform().rotation());
}

}  // namespace
