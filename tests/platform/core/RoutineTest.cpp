/*
 * Checks routines, coroutines that a behaviour starts and the world resumes: when each kind of
 * wait ends, what nesting, stopping, deactivation and destruction do to them, and how their frames
 * are pooled. Runner holds the routines and notes its progress in steps, often with the frame
 * number; a test starts some, moves the world on with Frames or Seconds, and compares. A routine
 * runs up to its first wait inside StartRoutine, and the rest follows as frames go by. Calls
 * delayed with Invoke are tested beside them because they follow different rules.
 */
#include <string>
#include <vector>

#include "platform/core/RoutineFramePool.h"
#include "support/WorldFixture.h"

namespace {

using platform::Behaviour;
using platform::Routine;

// Routines are member functions of their behaviour, as in the game.
class Runner : public Behaviour {
 public:
  std::vector<std::string> steps;
  bool flag = false;

  Routine Steps() {
    steps.push_back("first");
    co_await platform::NextFrame{};
    steps.push_back("second frame " + std::to_string(platform::Time::frameCount()));
  }
  Routine EndOfFrameTwice() {
    co_await platform::EndOfFrame{};
    steps.push_back("end " + std::to_string(platform::Time::frameCount()));
    co_await platform::EndOfFrame{};
    steps.push_back("end " + std::to_string(platform::Time::frameCount()));
  }
  // The name is taken by value, so the coroutine keeps its own copy across the wait; a reference
  // to a temporary would be dead by then.
  Routine Named(std::string name) {
    co_await platform::EndOfFrame{};
    steps.push_back(name);
  }
  Routine Seconds(float seconds) {
    co_await platform::WaitSeconds{seconds};
    steps.push_back("waited " + std::to_string(platform::Time::frameCount()));
  }
  Routine RealSeconds(float seconds) {
    co_await platform::WaitRealSeconds{seconds};
    steps.push_back("real " + std::to_string(platform::Time::frameCount()));
  }
  Routine UntilFlag() {
    // The condition captures the behaviour and not the flag's value, so each check sees the
    // current state.
    co_await platform::WaitUntil{[this] { return flag; }};
    steps.push_back("flag " + std::to_string(platform::Time::frameCount()));
  }
  Routine Fixed() {
    co_await platform::FixedStep{};
    steps.push_back(platform::Time::inFixedTimeStep() ? "in fixed step" : "outside");
  }
  Routine Child() {
    steps.push_back("child start");
    co_await platform::NextFrame{};
    steps.push_back("child end");
  }
  Routine Parent() {
    steps.push_back("parent start");
    co_await Child();
    steps.push_back("parent end " + std::to_string(platform::Time::frameCount()));
  }
  Routine Forever() {
    // This never ends by itself and has to be stopped from outside. The wait in each pass is what
    // lets StartRoutine return.
    for (;;) {
      steps.push_back("tick");
      co_await platform::NextFrame{};
    }
  }
  Routine DeactivateSelfThenContinue() {
    co_await platform::NextFrame{};
    // The routine is stopped from within its own step. A coroutine may be destroyed only while
    // suspended, so its frame has to last until the next wait.
    gameObject().SetActive(false);
    steps.push_back("after deactivate");  // the current step still finishes
    co_await platform::NextFrame{};
    steps.push_back("never");
  }
};

class RoutineTest : public testing_support::WorldFixture {
 protected:
  // The initializer runs after the base fixture has been built, so Create can already be used
  // here.
  Runner& runner = Create("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndTheRestOnTheNextFrame) {
  Frames(1);
  runner.StartRoutine(runner.Steps());
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"first"}));
  Frames(1);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"first", "second frame 2"}));
}

TEST_F(RoutineTest, EndOfFrameResumesThisFrameThenTheNext) {
  Frames(1);
  runner.StartRoutine(runner.EndOfFrameTwice());
  // The first wait ends with frame 2. The second begins at that same point and must not be resumed
  // in the same pass, so it ends with frame 3.
  Frames(2);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"end 2", "end 3"}));
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeInTheOrderTheyBegan) {
  runner.StartRoutine(runner.Named("a"));
  runner.StartRoutine(runner.Named("b"));
  runner.StartRoutine(runner.Named("c"));
  Frames(1);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RoutineTest, WaitSecondsUsesScaledTimeAndRealSecondsDoNot) {
  platform::Time::SetTimeScale(0.5f);
  runner.StartRoutine(runner.Seconds(0.5f));
  runner.StartRoutine(runner.RealSeconds(0.5f));
  // At half speed 0.5 s of scaled time takes a full second, 60 frames, while the real wait takes
  // 30. The shorter wait ends first although it started second.
  Frames(70);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"real 30", "waited 60"}));
}

TEST_F(RoutineTest, WaitUntilIsCheckedOnceAFrameFromTheNextFrame) {
  // The flag is already set, yet StartRoutine does not test it; the first check comes with the
  // next frame.
  runner.flag = true;
  runner.StartRoutine(runner.UntilFlag());
  EXPECT_TRUE(runner.steps.empty());
  Frames(1);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"flag 1"}));
}

TEST_F(RoutineTest, FixedStepResumesInsideTheNextFixedStep) {
  runner.StartRoutine(runner.Fixed());
  // A frame of 1/60 s is shorter than a fixed step of 0.02 s, so one frame may hold none; two
  // frames cover 0.033 s.
  Frames(2);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"in fixed step"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChildAndResumesWhenItEnds) {
  Frames(1);
  runner.StartRoutine(runner.Parent());
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"parent start", "child start"}));
  // The child ends and the parent goes on within the same frame, so nesting costs no extra frame.
  Frames(1);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"parent start", "child start", "child end", "parent end 2"}));
}

TEST_F(RoutineTest, StopOneStopAllAndStoppingAnEndedRoutineIsHarmless) {
  const platform::RoutineHandle forever = runner.StartRoutine(runner.Forever());
  runner.StartRoutine(runner.Forever());
  // With a behaviour the count covers its own routines; without one, as below, it covers them all.
  EXPECT_EQ(world.routines().RunningCount(&runner), 2);

  runner.StopRoutine(forever);
  EXPECT_EQ(world.routines().RunningCount(&runner), 1);
  // The handle now names a routine that has ended, and stopping it again is allowed.
  runner.StopRoutine(forever);

  runner.StopAllRoutines();
  EXPECT_EQ(world.routines().RunningCount(), 0);
  runner.steps.clear();
  Frames(3);
  EXPECT_TRUE(runner.steps.empty());
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButLetsTheCurrentStepFinish) {
  runner.StartRoutine(runner.DeactivateSelfThenContinue());
  Frames(5);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"after deactivate"}));
  EXPECT_EQ(world.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, DisablingTheBehaviourAloneKeepsItsRoutinesRunning) {
  runner.StartRoutine(runner.Forever());
  runner.SetEnabled(false);
  Frames(2);
  // One tick comes from the start and one from each of the two frames.
  EXPECT_EQ(runner.steps.size(), 3u);
}

TEST_F(RoutineTest, RoutinesCannotStartOnAnInactiveObject) {
  runner.gameObject().SetActive(false);
  // The coroutine is created before StartRoutine can refuse it, but its body has not begun, so not
  // even the first tick is noted.
  EXPECT_TRUE(runner.StartRoutine(runner.Forever()).IsNull());
  EXPECT_TRUE(runner.steps.empty());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                           "Routine couldn't be started because the game object 'runner' is inactive"));
}

TEST_F(RoutineTest, DelayedCallsSurviveStopAllRoutinesButNotCancelInvoke) {
  int calls = 0;
  runner.Invoke([&] { ++calls; }, 0.5f);
  runner.StopAllRoutines();
  Seconds(0.6f);
  EXPECT_EQ(calls, 1);

  runner.Invoke([&] { ++calls; }, 0.5f);
  // The count stays at 1 from the call that survived above, since CancelInvoke drops the second
  // one before its 0.5 s are over.
  runner.CancelInvoke();
  Seconds(0.6f);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, DelayedCallsRunEvenWhileTheObjectIsInactive) {
  int calls = 0;
  runner.Invoke([&] { ++calls; }, 0.1f);
  // Deactivation would stop a routine, but the pending call still comes due after 0.1 s.
  runner.gameObject().SetActive(false);
  Seconds(0.2f);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesAndDelayedCalls) {
  int calls = 0;
  runner.StartRoutine(runner.Forever());
  runner.Invoke([&] { ++calls; }, 0.1f);
  scene().Destroy(runner.gameObject());
  // Ten frames last about 0.17 s, longer than the delay of 0.1 s, so a call that outlived its
  // owner would show up.
  Frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(world.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, RestartingRoutinesReusesFramesFromThePool) {
  // Warms up the pool: each routine ends in the frame after its start, so its coroutine frame is
  // free for the next. After this no new heap block may be needed.
  for (int i = 0; i < 4; ++i) {
    runner.StartRoutine(runner.Steps());
    Frames(1);
  }
  const std::size_t blocks = platform::RoutineFramePool::HeapBlocks();
  for (int i = 0; i < 100; ++i) {
    runner.StartRoutine(runner.Steps());
    Frames(1);
  }
  EXPECT_EQ(platform::RoutineFramePool::HeapBlocks(), blocks);
}

TEST_F(RoutineTest, ManyRoutinesAliveAtOnceTakeTheirFramesInAFewBlocks) {
  // Only the growth is measured, as blocks from earlier tests may still be held.
  const std::size_t blocks = platform::RoutineFramePool::HeapBlocks();
  for (int i = 0; i < 300; ++i) runner.StartRoutine(runner.Forever());
  Frames(1);
  // Each block holds as many frames as were made before it, the first at
  // least two; one by one it would be 300.
  EXPECT_LE(platform::RoutineFramePool::HeapBlocks() - blocks, 9u);
  runner.StopAllRoutines();
}

}  // namespace
