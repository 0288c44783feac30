/*
 * Parks a routine by telling its scheduler which slot waits and for what. The promise must hold
 * its scheduler and slot before the body reaches a co_await, since each await_suspend reads them.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace platform {

void WaitSeconds::await_suspend(Routine::Handle routine) const {
  // The deadline is an absolute time, fixed at the moment of suspension.
  routine.promise().scheduler->WaitFor(routine.promise().slot, WaitKind::Seconds,
                                       Time::timeAsDouble() + seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle routine) const {
  routine.promise().scheduler->WaitFor(routine.promise().slot, WaitKind::RealSeconds,
                                       Time::realtimeSinceStartup() + seconds);
}

void NextFrame::await_suspend(Routine::Handle routine) const {
  routine.promise().scheduler->WaitFor(routine.promise().slot, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle routine) const {
  routine.promise().scheduler->WaitFor(routine.promise().slot, WaitKind::EndOfFrame);
}

void FixedStep::await_suspend(Routine::Handle routine) const {
  routine.promise().scheduler->WaitFor(routine.promise().slot, WaitKind::FixedStep);
}

// A null handle names no routine, so the caller goes on without suspending.
bool AwaitRoutine::await_ready() const noexcept { return target.IsNull(); }

bool AwaitRoutine::await_suspend(Routine::Handle routine) const {
  // A false result resumes the caller at once; true leaves it suspended.
  return routine.promise().scheduler->WaitForRoutine(routine.promise().slot, target);
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle routine) {
  RoutineScheduler& scheduler = *routine.promise().scheduler;
  const std::uint32_t parent = routine.promise().slot;
  // The child starts first because the wait needs the handle that this returns.
  const RoutineHandle started = scheduler.StartChild(std::move(child), parent);
  return scheduler.WaitForRoutine(parent, started);
}

}  // namespace platform
