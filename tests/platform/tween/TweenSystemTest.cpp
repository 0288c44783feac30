/*
 * Checks how the tween system advances, ends and recycles tweens while other code interferes. The
 * fixture supplies the world and steps it with Frames; the expected values fit 60 frames a second,
 * so Frames(30) is half a second. Tests start tweens through Value or Tweens, run some frames,
 * kill tweens or destroy objects, directly or from a callback, and then look at the values, the
 * completion count and the number of active tweens.
 */
#include "platform/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Component.h"
#include "platform/tween/Tweens.h"
#include "support/WorldFixture.h"

namespace platform {
namespace {

struct Tint : Component {
  Color color = Color::white();
};

// Stopping tweens from outside: kills, destroyed objects, callbacks that
// change the tween set while it is being advanced, and the record pool.
class TweenSystemTest : public testing_support::WorldFixture {
 protected:
  // Starts a linear tween on a plain float and counts its completion. The target is held by
  // reference, so it must live as long as the tween runs. A later OnComplete on the result
  // replaces the counting callback, which is why some tests count by themselves.
  Tween Value(float& target, float end, float duration) {
    return Tweens::To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ++completions; });
  }

  TweenSystem& tweens() { return TweenSystem::Of(world); }

  int completions = 0;
};

TEST_F(TweenSystemTest, OfAddsOneSystemPerWorld) {
  TweenSystem& first = TweenSystem::Of(world);
  EXPECT_EQ(&TweenSystem::Of(world), &first);
  EXPECT_EQ(world.GetSystem<TweenSystem>(), &first);
}

TEST_F(TweenSystemTest, KillAllWithoutCompletingLeavesValuesMidwayAndSkipsCallbacks) {
  float a = 0.0f;
  float b = 0.0f;
  Value(a, 1.0f, 1.0f);
  Value(b, 2.0f, 1.0f);
  Frames(30);

  EXPECT_EQ(tweens().KillAll(), 2);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_NEAR(b, 1.0f, 1e-4f);
  EXPECT_EQ(tweens().ActiveCount(), 0);
  Frames(60);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenSystemTest, KillAllCompletingJumpsToTheEndsAndCallsBack) {
  float a = 0.0f;
  float b = 0.0f;
  Value(a, 1.0f, 1.0f);
  // Looping endlessly, this tween would not complete by itself; KillAll(true) still brings it to
  // its end value 2 and runs its callback.
  Value(b, 2.0f, 3.0f).SetLoops(-1, LoopType::Yoyo);
  Frames(30);

  EXPECT_EQ(tweens().KillAll(true), 2);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenSystemTest, KillByTargetStopsOnlyThatTargetsTweens) {
  Transform& moved = Create("moved").transform();
  Transform& kept = Create("kept").transform();
  float value = 0.0f;
  const int key = 0;
  Tweens::Move(moved, {1.0f, 0.0f, 0.0f}, 1.0f);
  Tweens::Scale(moved, Vector3::zero(), 1.0f);
  Tweens::Move(kept, {1.0f, 0.0f, 0.0f}, 1.0f);
  Value(value, 1.0f, 1.0f).SetTarget(&key);
  Frames(10);

  EXPECT_EQ(tweens().Kill(&moved), 2);
  EXPECT_EQ(tweens().Kill(&key, true), 1);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(tweens().Kill(nullptr), 0);
  EXPECT_EQ(tweens().ActiveCount(), 1);
  const Vector3 stopped = moved.position();
  Frames(60);
  EXPECT_EQ(moved.position(), stopped);
  EXPECT_EQ(kept.position(), Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(TweenSystemTest, DestroyingAnObjectKillsEveryTweenOnItAndItsChildren) {
  GameObject& unit = Create("unit");
  GameObject& child = scene().CreateObject("child", &unit.transform());
  Tint& tint = child.AddComponent<Tint>();
  float value = 0.0f;
  Tweens::Scale(unit.transform(), Vector3::zero(), 1.0f).OnComplete([this] { ++completions; });
  Tweens::ShakePosition(child.transform(), 1.0f);
  Tweens::Fade(tint.color, child, 0.0f, 1.0f).OnComplete([this] { ++completions; });
  Value(value, 1.0f, 1.0f).SetOwner(child);
  // Has no owner, so the destroy leaves it alone. It lasts 5 seconds, or 300 frames, and is still
  // unfinished after the 71 frames run here, so completions stays 0.
  const Tween survivor = Value(value, 1.0f, 5.0f);
  Frames(10);

  scene().Destroy(unit);
  Frames(1);
  EXPECT_EQ(tweens().ActiveCount(), 1);
  EXPECT_TRUE(survivor.IsActive());
  Frames(60);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenSystemTest, DestructionFromACallbackEndsTheTweensOfItsObject) {
  GameObject& coin = Create("coin");
  float value = 0.0f;
  // Fires at frame 30, half-way through the move below, whose own completion would add 10. This
  // callback replaces the counter, so completions is expected to stay 0.
  Value(value, 1.0f, 0.5f).OnComplete([this, &coin] { scene().Destroy(coin); });
  Tweens::Move(coin.transform(), {0.0f, 5.0f, 0.0f}, 1.0f).OnComplete([this] { completions += 10; });
  Frames(90);
  EXPECT_EQ(tweens().ActiveCount(), 0);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenSystemTest, CompletionThatKillsAnotherFinishingTweenCancelsItsCallback) {
  float a = 0.0f;
  float b = 0.0f;
  Tween first;
  Tween second;
  // Both tweens finish in the same frame and each callback kills the other, so whichever runs
  // first leaves completions at 1. The callbacks capture the handles by reference because the
  // handles are assigned only after the callbacks are made.
  first = Value(a, 1.0f, 0.5f).OnComplete([this, &second] { ++completions; second.Kill(); });
  second = Value(b, 1.0f, 0.5f).OnComplete([this, &first] { ++completions; first.Kill(); });
  Frames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenSystemTest, TweenStartedFromACallbackBeginsOnTheNextFrame) {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  const Tween longRunning = Value(c, 1.0f, 10.0f);
  // Killing a tween first frees a record the pass may not have reached yet.
  Value(a, 1.0f, 0.5f).OnComplete([this, &b, longRunning] {
    longRunning.Kill();
    Value(b, 1.0f, 0.5f);
  });
  Frames(30);
  EXPECT_EQ(a, 1.0f);
  // The new tween is not advanced in the pass that started it. The next 15 frames are 0.25 of its
  // 0.5 seconds and bring it to 0.5.
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(tweens().ActiveCount(), 1);
  Frames(15);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  Frames(15);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, SetterThatKillsItsOwnTweenAndStartsAnotherIsSafe) {
  float a = 0.0f;
  float b = 0.0f;
  Tween self;
  self = Tweens::To([&a] { return a; },
                    [this, &a, &b, &self](float v) {
                      a = v;
                      if (v < 0.5f) return;
                      // From here on the setter runs for a dead tween, yet its captures are still
                      // used below, so they must stay valid until it returns.
                      self.Kill();
                      Value(b, 1.0f, 0.5f);
                      // A mark that any later write by the killed tween would overwrite.
                      a = -1.0f;
                    },
                    1.0f, 1.0f)
             .SetEase(Ease::Linear)
             .OnComplete([this] { completions += 10; });
  Frames(30);
  EXPECT_EQ(a, -1.0f);
  EXPECT_FALSE(self.IsActive());
  Frames(30);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, SetterThatKillsItsOwnTweenOnTheFinalValueCancelsTheCompletion) {
  float a = 0.0f;
  Tween self;
  self = Tweens::To([&a] { return a; },
                    [&a, &self](float v) {
                      a = v;
                      if (v == 1.0f) self.Kill();
                    },
                    1.0f, 0.5f)
             .OnComplete([this] { ++completions; });
  Frames(30);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens().ActiveCount(), 0);

  // The record went back to the pool once: two new tweens get two records.
  float b = 0.0f;
  float c = 0.0f;
  Value(b, 1.0f, 0.5f);
  Value(c, 2.0f, 0.5f);
  Frames(15);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  EXPECT_NEAR(c, 1.0f, 1e-4f);
  EXPECT_EQ(tweens().ActiveCount(), 2);
}

TEST_F(TweenSystemTest, SteadyTweeningMakesNoNewRecords) {
  // Added before the first tween, so that Of finds this system with its small pool instead of
  // adding another.
  TweenSystem& system = world.AddSystem<TweenSystem>(4, 10);
  ASSERT_EQ(&tweens(), &system);
  EXPECT_EQ(system.tweenCapacity(), 4);
  EXPECT_EQ(system.sequenceCapacity(), 10);
  const int reserved = system.recordAllocations();

  float values[4] = {};
  for (int round = 0; round < 5; ++round) {
    // Four tweens fill the capacity of 4, and 6 frames are their 0.1 seconds, so the records are
    // free again before the next round.
    for (float& value : values) Value(value, 1.0f, 0.1f);
    Frames(6);
  }
  // A chain where each completion starts the next tween reuses the record
  // that just finished.
  completions = 0;
  float chained = 0.0f;
  std::function<void()> next = [&] {
    if (completions < 20) Value(chained, 1.0f, 0.05f).OnComplete([&] { ++completions; next(); });
  };
  next();
  // Twenty tweens of 0.05 seconds take 3 frames each, 60 in all, so 90 leaves a margin.
  Frames(90);

  EXPECT_EQ(completions, 20);
  EXPECT_EQ(system.recordAllocations(), reserved);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TweenSystemTest, RunningOutOfRecordsGrowsThePoolAndWarnsOnce) {
  TweenSystem& system = world.AddSystem<TweenSystem>(2, 0);
  float values[5] = {};
  for (float& value : values) Value(value, 1.0f, 0.5f);

  EXPECT_EQ(system.ActiveCount(), 5);
  // Two reserved records plus three added for the tweens over capacity; those three overruns share
  // one warning.
  EXPECT_EQ(system.recordAllocations(), 5);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Tween capacity of 2 exceeded; the pool grows. Raise TweenSystem::SetCapacity to avoid it"),
            1);
  Frames(30);
  EXPECT_EQ(completions, 5);
  EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
}  // namespace platform
