/*
 * Drives single tweens frame by frame and checks the value, the completion count and the handle at
 * chosen frames. The fixture's Value helper animates its float field through a getter and setter
 * and counts completions, so most tests start a tween, step the world and read those two fields.
 * Checks tend to come in pairs, one frame before the end and on it, which pins the finishing frame
 * exactly.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "support/WorldFixture.h"

namespace platform {
namespace {

// Timing of a single tween: duration, delay, loops, clocks and its handle.
// Most cases drive a plain float with a linear ease so the expected values
// read straight off the frame count (60 frames a second).
class TweenTest : public testing_support::WorldFixture {
 protected:
  // The callbacks capture the fixture, so a tween made here writes the shared value and
  // completions. Two of these running at once would overwrite each other's value.
  Tween Value(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ++completions; });
  }

  float value = 0.0f;
  int completions = 0;
};

TEST_F(TweenTest, MoveArrivesExactlyOnItsLastFrameAndCompletesOnce) {
  GameObject& object = Create();
  object.transform().SetPosition({1.0f, 2.0f, 3.0f});
  const Vector3 end{7.0f, -2.0f, 3.5f};
  const Tween tween = Tweens::Move(object.transform(), end, 1.0f).OnComplete([this] { ++completions; });

  Frames(30);
  // The default ease is OutQuad: three quarters of the way at half time.
  EXPECT_TRUE(Vector3::Approximately(object.transform().position(), Vector3{5.5f, -1.0f, 3.375f}, 1e-4f));
  // 30 + 29 = 59 of 60 frames: still short of the end, and the completion callback must not have
  // run.
  Frames(29);
  EXPECT_NE(object.transform().position(), end);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(completions, 0);

  Frames(1);
  EXPECT_EQ(object.transform().position(), end);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(TweenSystem::Of(world).ActiveCount(), 0);

  // Half a second beyond the end shows that the callback does not repeat.
  Frames(30);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
  Transform& transform = Create().transform();
  Tweens::Move(transform, {3.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([this] {
    ++completions;
  });

  Frames(29);
  EXPECT_EQ(transform.position(), Vector3::zero());
  // Moved by someone else while the tween waits: it starts from here.
  transform.SetPosition({1.0f, 0.0f, 0.0f});
  // Frame 45 is 15 frames past the 30-frame delay, so the half-second move is half done: 1 + (3 -
  // 1) * 0.5 = 2. A start read before the delay would give 1.5.
  Frames(16);
  EXPECT_NEAR(transform.position().x, 2.0f, 1e-4f);
  Frames(14);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(transform.position(), Vector3(3.0f, 0.0f, 0.0f));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsRunTheirCyclesAndCompleteAfterTheLast) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    // Frame 40 is 10 frames into the second cycle: a restart has climbed again to 1/3, a yoyo has
    // come back down to 1 - 1/3 = 2/3.
    float at40Frames;
    int lastFrame;
    float finalValue;
  };
  // Half-second cycles from 0 to 1: 30 frames each.
  const Case cases[] = {
      {"restart twice", 2, LoopType::Restart, 1.0f / 3.0f, 60, 1.0f},
      {"there and back", 2, LoopType::Yoyo, 2.0f / 3.0f, 60, 0.0f},
      {"there, back and there", 3, LoopType::Yoyo, 2.0f / 3.0f, 90, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The getter supplies the start value, so what the previous case left behind (1 after the
    // restart) has to be cleared first.
    value = 0.0f;
    completions = 0;
    Value(1.0f, 0.5f).SetLoops(c.loops, c.type);

    Frames(20);
    EXPECT_NEAR(value, 2.0f / 3.0f, 1e-4f);
    Frames(20);
    EXPECT_NEAR(value, c.at40Frames, 1e-4f);
    // With 40 frames already run, this stops at lastFrame - 1, so the next frame must be the
    // completing one.
    Frames(c.lastFrame - 41);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(value, c.finalValue);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
  const Tween tween = Value(1.0f, 0.25f).SetLoops(-1, LoopType::Yoyo);
  // Ten seconds, or forty quarter-second cycles.
  Frames(600);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_GE(value, 0.0f);
  EXPECT_LE(value, 1.0f);

  // A plain Kill ends the tween without running its completion callback.
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ZeroTimeScaleStopsScaledTweensButNotUnscaledOnes) {
  float unscaled = 0.0f;
  Value(1.0f, 1.0f);
  Tweens::To([&unscaled] { return unscaled; }, [&unscaled](float v) { unscaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);

  Time::SetTimeScale(0.0f);
  Frames(30);
  EXPECT_EQ(value, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);

  Time::SetTimeScale(2.0f);
  // 15 frames are 0.25 s of real time: doubled to 0.5 for the scaled tween, added as they are to
  // the 0.5 already run by the unscaled one.
  Frames(15);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_NEAR(unscaled, 0.75f, 1e-4f);
}

TEST_F(TweenTest, PausedTweenHoldsItsValueUntilPlayed) {
  const Tween tween = Value(1.0f, 1.0f);
  Frames(15);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(tween.IsActive());
  Frames(30);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
  EXPECT_NEAR(tween.Elapsed(), 0.25f, 1e-4f);
  EXPECT_EQ(tween.Duration(), 1.0f);

  tween.Play();
  // 15 frames ran before the pause, so 45 remain; the 30 paused frames do not count.
  Frames(44);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCallsBackOnce) {
  const Tween tween = Value(4.0f, 1.0f).SetDelay(2.0f);
  // One frame in, the tween is still inside its two-second delay, so Complete has to work before
  // the motion has begun.
  Frames(1);
  tween.Complete();
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());

  tween.Complete();
  // Longer than the 180 frames of delay and duration together, so a tween still running would
  // complete a second time here.
  Frames(200);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StaleHandleLeavesTheTweenThatReusedItsRecordAlone) {
  const Tween old = Value(1.0f, 0.1f);
  Frames(6);
  ASSERT_FALSE(old.IsActive());

  float other = 0.0f;
  const Tween fresh = Tweens::To([&other] { return other; }, [&other](float v) { other = v; }, 1.0f, 1.0f);
  old.Kill();
  old.Pause();
  // The added 100 would show in the final count if the old handle reached the new tween; the
  // expected 1 comes from the old tween's own finish.
  old.SetEase(Ease::InBack).SetDelay(5.0f).SetLoops(3).OnComplete([this] { completions += 100; });
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_EQ(old.Elapsed(), 0.0f);
  EXPECT_EQ(old.Duration(), 0.0f);

  Frames(60);
  EXPECT_EQ(other, 1.0f);
  EXPECT_EQ(completions, 1);

  // A handle that was never given a tween must accept calls and report itself idle.
  const Tween none;
  none.Kill(true);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
}

}  // namespace
}  // namespace platform
