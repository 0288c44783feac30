#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Behaviour;

// Runs timed routines and delayed calls for one world. Waits are kept in one
// queue per frame phase, in the order they were made, so routines resume in
// the order they began waiting. A routine stopped while it runs finishes its
// current step and is destroyed at its next suspension.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine's first step at once.
  RoutineHandle Start(Routine routine, Behaviour* owner);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour* owner);
  bool IsRunning(RoutineHandle handle) const;
  int RunningCount() const { return running_; }
  int RunningCount(const Behaviour* owner) const;

  // Delayed calls run on scaled game time and are not touched by stopping
  // routines; only CancelInvokes or the owner's destruction removes them.
  void Invoke(Behaviour* owner, std::function<void()> call, float delaySeconds);
  void CancelInvokes(const Behaviour* owner);
  bool IsInvoking(const Behaviour* owner) const;

  // Frame phases, called by World.
  void ResumeFrameWaits();
  void RunDueInvokes();
  void ResumeFixedStepWaits();
  void ResumeEndOfFrameWaits();

  // Called by the awaitables.
  void WaitFor(std::uint32_t slot, WaitKind kind, double until = 0.0);
  void WaitUntilTrue(std::uint32_t slot, const void* predicate, bool (*evaluate)(const void*));
  // Returns false when the target already ended, so the waiter goes on.
  bool WaitForRoutine(std::uint32_t slot, RoutineHandle target);
  RoutineHandle StartChild(Routine child, std::uint32_t parentSlot);
  RoutineHandle HandleOf(std::uint32_t slot) const;

 private:
  struct Slot {
    Routine::Handle frame;
    Behaviour* owner = nullptr;
    std::uint32_t generation = 0;
    bool live = false;
    bool resuming = false;
    bool stopRequested = false;
    WaitKind wait = WaitKind::None;
    std::uint64_t waitSerial = 0;
    int waitFrame = 0;
    double until = 0.0;
    const void* predicate = nullptr;
    bool (*evaluate)(const void*) = nullptr;
    RoutineHandle awaited;
    RoutineHandle child;
  };
  struct Waiting {
    std::uint32_t slot;
    std::uint32_t generation;
    std::uint64_t serial;
  };
  struct DelayedCall {
    Behaviour* owner;
    std::function<void()> call;
    double due;
    int frame;
    bool done;
  };

  std::uint32_t AllocateSlot();
  void Register(std::uint32_t slot, WaitKind kind);
  bool IsCurrent(const Waiting& waiting) const;
  bool IsReady(const Slot& slot) const;
  void Resume(std::uint32_t slot);
  void Finish(std::uint32_t slot, bool completed);
  void ResumeQueue(std::vector<Waiting>& queue, bool checkReady);
  static void MarkDone(DelayedCall& call);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Waiting> frameWaits_;
  std::vector<Waiting> fixedWaits_;
  std::vector<Waiting> endOfFrameWaits_;
  std::vector<Waiting> routineWaits_;
  std::vector<Waiting> scratch_;
  std::vector<Waiting> keep_;
  std::vector<DelayedCall> delayedCalls_;
  std::uint64_t serial_ = 0;
  int running_ = 0;
};

template <typename Predicate>
void WaitUntil<Predicate>::await_suspend(Routine::Handle routine) const {
  routine.promise().scheduler->WaitUntilTrue(
      routine.promise().slot, &predicate,
      [](const void* p) { return static_cast<bool>((*static_cast<const Predicate*>(p))()); });
}

}  // namespace platform
