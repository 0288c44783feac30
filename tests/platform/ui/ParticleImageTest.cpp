/*
 * Tests an emitter that releases particles as child widgets of a canvas and draws them to a
 * target. The fixture builds the canvas, target and emitter and logs the frame of each arrival and
 * of each end of a playback. Tests set the bursts, call Play and step the world, then read the
 * alive count, the logs or the screen positions of the active children. Later tests cover
 * replaying, stopping, handlers that switch the emitter off, and following a world object.
 */
#include "platform/ui/ParticleImage.h"

#include <gtest/gtest.h>

#include <vector>

#include "../render/ScreenSizeScope.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace {

using platform::ParticleImage;
using platform::RectTransform;
using platform::Vector2;

// A reference-sized canvas, so canvas units are screen pixels, with an
// emitter 100 units left of the centre and a target near the top-right.
class ParticleImageTest : public testing_support::WorldFixture {
 protected:
  ParticleImageTest() {
    platform::GameObject& root = Create("Canvas");
    root.AddComponent<platform::Canvas>();
    canvasRect = &root.AddComponent<RectTransform>();
    target = &Widget("Target", {900.0f, 1700.0f});
    // The scope stays open to the end of the constructor, so the emitter's target, lifetime,
    // prewarm count and handlers are all set within it.
    platform::Scene::BuildScope scope(scene());
    platform::GameObject& object = scene().CreateObject("Emitter", &canvasRect->transform());
    auto& rect = object.AddComponent<RectTransform>();
    // Both anchors sit in the parent's lower-left corner, so the anchored position reads directly
    // as a canvas point: x = 440 is 540 - 100.
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = {440.0f, 960.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    emitter = &object.AddComponent<ParticleImage>();
    emitter->attractorTarget = target;
    // Equal bounds take the randomness out of the lifetime, so arrivals fall one second after
    // release.
    emitter->lifetimeMin = emitter->lifetimeMax = 1.0f;
    emitter->prewarm = 4;
    // Storing frame numbers instead of a count lets a test check that two events came in the same
    // frame.
    emitter->onParticleFinish.Subscribe([this] { arrivals.push_back(platform::Time::frameCount()); });
    emitter->onLastParticleFinish.Subscribe([this] { lastArrivals.push_back(platform::Time::frameCount()); });
  }

  // A widget whose centre is the given canvas point.
  RectTransform& Widget(const char* name, Vector2 centre) {
    auto& rect = scene().CreateObject(name, &canvasRect->transform()).AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = centre;
    rect.sizeDelta = {60.0f, 60.0f};
    return rect;
  }

  // Screen centres of the particles in the air, in the order they were made.
  std::vector<Vector2> InTheAir() const {
    std::vector<Vector2> points;
    for (platform::Transform* child : emitter->transform().children()) {
      // Particles that are not in flight stay on as inactive children, so the child count alone
      // says nothing about the air.
      if (!child->gameObject().activeSelf()) continue;
      points.push_back(child->gameObject().GetComponent<RectTransform>()->ScreenRect().center());
    }
    return points;
  }

  // Member initialisers run before the constructor body, so the screen has its size before the
  // canvas is created.
  testing_support::ScreenSizeScope screen{1080, 1920};
  RectTransform* canvasRect = nullptr;
  RectTransform* target = nullptr;
  ParticleImage* emitter = nullptr;
  std::vector<int> arrivals;
  std::vector<int> lastArrivals;
};

TEST_F(ParticleImageTest, BurstsLetTheirParticlesGoAtTheirTimesInAnyOrder) {
  // Long enough that no particle finishes during the test and lowers the count.
  emitter->lifetimeMin = emitter->lifetimeMax = 10.0f;
  // Deliberately out of order. The burst with a negative time goes at the start together with the
  // one at zero, which makes 2 + 1 = 3 particles at first and 6 after half a second.
  emitter->bursts = {{0.5f, 3}, {0.0f, 2}, {-1.0f, 1}};
  emitter->Play();
  Frames(1);  // the clock starts at the end of the frame Play came in
  EXPECT_EQ(emitter->aliveCount(), 3);
  Frames(28);
  EXPECT_EQ(emitter->aliveCount(), 3);
  // Frames 29 and 31 lie on either side of the half-second burst, so the test does not depend on
  // the exact frame.
  Frames(2);
  EXPECT_EQ(emitter->aliveCount(), 6);
  // More than were made up front: the extra ones are made and kept.
  EXPECT_EQ(emitter->transform().children().size(), 6u);
  // Covers the four prewarmed particles and the two made later, which must be set up alike.
  for (const platform::Transform* child : emitter->transform().children()) {
    EXPECT_FALSE(child->gameObject().GetComponent<platform::Image>()->raycastTarget);
  }
}

TEST_F(ParticleImageTest, ParticlesStartAtTheEmitterAndArriveOnTheTarget) {
  emitter->bursts = {{0.0f, 4}};
  emitter->color = {1.0f, 0.8f, 0.2f};
  emitter->sprite = "coin";
  emitter->Play();
  Frames(2);
  std::vector<Vector2> points = InTheAir();
  ASSERT_EQ(points.size(), 4u);
  for (Vector2 point : points) EXPECT_LT(Vector2::Distance(point, {440.0f, 960.0f}), 20.0f);
  const platform::Image& image = *emitter->transform().children()[0]->gameObject().GetComponent<platform::Image>();
  EXPECT_EQ(image.sprite, "coin");
  EXPECT_FLOAT_EQ(image.color.g, 0.8f);

  // Just short of the one-second lifetime: the particles are close to the target but none has
  // arrived.
  Seconds(0.95f);
  points = InTheAir();
  ASSERT_EQ(points.size(), 4u);
  for (Vector2 point : points) EXPECT_LT(Vector2::Distance(point, {900.0f, 1700.0f}), 60.0f);
  EXPECT_TRUE(arrivals.empty());

  Seconds(0.1f);
  EXPECT_EQ(arrivals.size(), 4u);
  ASSERT_EQ(lastArrivals.size(), 1u);
  // The end of the playback is reported in the same frame as the final arrival, not one later.
  EXPECT_EQ(lastArrivals[0], arrivals.back());
  EXPECT_FALSE(emitter->isPlaying());
  EXPECT_TRUE(InTheAir().empty());
}

TEST_F(ParticleImageTest, AFlightLooksTheSameAtAnyFrameRate) {
  emitter->bursts = {{0.0f, 3}, {0.25f, 2}};
  // Plays half a second at the given frame length and returns where the particles are. The fixed
  // seed gives both flights the same random draws, and Stop clears the air for the next one once
  // the points are taken.
  const auto flight = [&](float frameSeconds, int framesToHalfASecond) {
    platform::Random::InitState(7);
    emitter->Play();
    for (int i = 0; i < framesToHalfASecond; ++i) world.Tick(frameSeconds);
    std::vector<Vector2> points = InTheAir();
    emitter->Stop();
    return points;
  };
  const std::vector<Vector2> at60 = flight(1.0f / 60.0f, 30);
  const std::vector<Vector2> at20 = flight(1.0f / 20.0f, 10);
  // Three particles from the start plus two from the burst at 0.25 s. Both sizes are asserted
  // because the loop below indexes the two lists together.
  ASSERT_EQ(at60.size(), 5u);
  ASSERT_EQ(at20.size(), at60.size());
  for (std::size_t i = 0; i < at60.size(); ++i) EXPECT_LT(Vector2::Distance(at60[i], at20[i]), 0.05f) << i;
}

TEST_F(ParticleImageTest, PlayingAgainMidFlightKeepsTheParticlesInTheAirInThePlayback) {
  emitter->bursts = {{0.0f, 2}};
  emitter->Play();
  Seconds(0.5f);
  emitter->Play();
  // At 1.1 s the first pair has landed, while the pair released at 0.5 s is due at 1.5 s, so the
  // playback is not over yet.
  Seconds(0.6f);  // the first two are in
  EXPECT_EQ(arrivals.size(), 2u);
  EXPECT_TRUE(lastArrivals.empty());
  Seconds(0.5f);
  EXPECT_EQ(arrivals.size(), 4u);
  // Two calls to Play that overlap end as one playback, with a single final event.
  EXPECT_EQ(lastArrivals.size(), 1u);
}

TEST_F(ParticleImageTest, StoppingOrDeactivatingParksEveryParticleWithoutFinishing) {
  for (const bool deactivate : {false, true}) {
    SCOPED_TRACE(deactivate ? "deactivated" : "stopped");
    // The previous pass may have left the emitter inactive, so every pass switches it on first.
    emitter->gameObject().SetActive(true);
    emitter->bursts = {{0.0f, 3}};
    emitter->Play();
    Seconds(0.5f);
    if (deactivate) {
      emitter->gameObject().SetActive(false);
    } else {
      emitter->Stop();
    }
    EXPECT_EQ(emitter->aliveCount(), 0);
    EXPECT_TRUE(InTheAir().empty());
    // Runs to 1.5 s, past the lifetime, so a particle that was still flying would be logged.
    Seconds(1.0f);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_TRUE(lastArrivals.empty());
  }
}

TEST_F(ParticleImageTest, AHandlerThatDeactivatesTheEmitterOnTheLastArrivalEndsItCleanly) {
  // Added after the fixture's own handler, which keeps logging. This one switches the emitter off
  // from inside the event that the emitter is raising.
  emitter->onLastParticleFinish.Subscribe([this] { emitter->gameObject().SetActive(false); });
  emitter->bursts = {{0.0f, 2}};
  emitter->Play();
  Seconds(1.1f);
  EXPECT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(lastArrivals.size(), 1u);
  EXPECT_FALSE(emitter->gameObject().activeSelf());
  emitter->gameObject().SetActive(true);
  // A second playback shows that no state was left behind: both totals double.
  emitter->Play();
  Seconds(1.1f);
  EXPECT_EQ(arrivals.size(), 4u);
  EXPECT_EQ(lastArrivals.size(), 2u);
}

TEST_F(ParticleImageTest, TheEmitterFollowsAWorldObjectOnScreenAndLetsGoOfItsParticles) {
  platform::GameObject& cameraObject = Create("Camera");
  const platform::Camera& camera = cameraObject.AddComponent<platform::Camera>();
  platform::GameObject& coin = Create("Coin");
  coin.transform().SetPosition({1.0f, 2.0f, 10.0f});
  // With no speed and no target the particle stays where it was released, so its position records
  // where the emitter was at that moment.
  emitter->speedMin = emitter->speedMax = 0.0f;
  emitter->attractorTarget = nullptr;
  emitter->lifetimeMin = emitter->lifetimeMax = 10.0f;
  emitter->bursts = {{0.0f, 1}};
  emitter->FollowTransform(coin.transform());
  emitter->Play();
  Frames(1);
  const Vector2 first = static_cast<Vector2>(camera.WorldToScreenPoint(coin.transform().position()));
  ASSERT_EQ(InTheAir().size(), 1u);
  EXPECT_LT(Vector2::Distance(InTheAir()[0], first), 0.01f);

  coin.transform().SetPosition({-2.0f, 0.0f, 10.0f});
  Frames(1);
  const Vector2 moved = static_cast<Vector2>(camera.WorldToScreenPoint(coin.transform().position()));
  const auto& emitterRect = *emitter->gameObject().GetComponent<RectTransform>();
  // The emitter has moved with the coin, while the check below shows that the released particle
  // has not.
  EXPECT_LT(Vector2::Distance(emitterRect.ScreenRect().center(), moved), 0.01f);
  EXPECT_LT(Vector2::Distance(InTheAir()[0], first), 0.01f);  // the particle stays where it was let go

  // A pooled coin handed out again is someone else's: the emitter stays put.
  scene().BeginNewLife(coin);
  // Moved after its new life began, so an emitter still following would leave its last place.
  coin.transform().SetPosition({3.0f, 3.0f, 10.0f});
  Frames(1);
  EXPECT_FALSE(emitter->followsTransform());
  EXPECT_LT(Vector2::Distance(emitterRect.ScreenRect().center(), moved), 0.01f);
}

TEST_F(ParticleImageTest, MovingToTheParentOriginPutsTheEmitterOnItsParentsPivot) {
  RectTransform& parent = Widget("Parent", {300.0f, 500.0f});
  // The anchored position places the pivot, so the pivot stays at (300, 500) and the 60-unit box
  // shifts around it: its centre is at 300 + 0.25 * 60 = 315 and 500 - 0.25 * 60 = 485.
  parent.pivot = {0.25f, 0.75f};
  emitter->transform().SetParent(&parent.transform(), false);
  emitter->MoveToParentOrigin();
  // The emitter's own rectangle has no size, so its centre is the very point where it was placed.
  const auto& emitterRect = *emitter->gameObject().GetComponent<RectTransform>();
  // The pivot, not the centre (which lies at 315, 485).
  EXPECT_LT(Vector2::Distance(emitterRect.ScreenRect().center(), {300.0f, 500.0f}), 0.01f);
}

}  // namespace
