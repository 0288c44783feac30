/*
 * Keeps coroutines in a table of reusable slots and resumes them from queues of small wait
 * entries. Starting a routine runs its first step at once; a wait it makes then queues an entry,
 * and a later phase call, or the end of the awaited routine, resumes the slot named there.
 * Stopping leaves entries queued: generation and serial mark them stale, and the next walk drops
 * them. A resumed step may start or end other routines and grow the table, so references into
 * slots_ don't outlive a resume. Delayed calls live in a separate list with their own pass.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
constexpr std::size_t kInitialCapacity = 256;
}

// ResumeQueue swaps buffers between the phase queues, scratch_ and keep_, so they all get the same
// room. These are starting sizes, not limits.
RoutineScheduler::RoutineScheduler() {
  slots_.reserve(kInitialCapacity);
  freeSlots_.reserve(kInitialCapacity);
  for (auto* queue : {&frameWaits_, &fixedWaits_, &endOfFrameWaits_, &routineWaits_, &scratch_, &keep_}) {
    queue->reserve(kInitialCapacity);
  }
  delayedCalls_.reserve(64);
}

// Destroys the suspended frames directly rather than through Finish, so no waiting routine is
// resumed and no owner is touched during teardown.
RoutineScheduler::~RoutineScheduler() {
  for (Slot& slot : slots_) {
    if (slot.live) slot.frame.destroy();
  }
}

std::uint32_t RoutineScheduler::AllocateSlot() {
  if (!freeSlots_.empty()) {
    const std::uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    return index;
  }
  slots_.emplace_back();
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
  if (!routine.valid()) return {};
  const std::uint32_t index = AllocateSlot();
  Slot& slot = slots_[index];
  slot.frame = routine.Release();
  slot.owner = owner;
  if (owner) ++owner->routineCount_;
  slot.live = true;
  slot.resuming = false;
  slot.stopRequested = false;
  slot.wait = WaitKind::None;
  slot.awaited = {};
  slot.child = {};
  slot.frame.promise().scheduler = this;
  slot.frame.promise().slot = index;
  ++running_;
  // Taken before the first step, which may run to the end and bump the generation. The caller then
  // gets a handle that is already not running.
  const RoutineHandle handle{index, slot.generation};
  Resume(index);
  return handle;
}

RoutineHandle RoutineScheduler::StartChild(Routine child, std::uint32_t parentSlot) {
  const RoutineHandle handle = Start(std::move(child), slots_[parentSlot].owner);
  // Indexes the parent again because Start may have grown slots_. A child that ended in its first
  // step is not recorded.
  if (IsRunning(handle)) slots_[parentSlot].child = handle;
  return handle;
}

RoutineHandle RoutineScheduler::HandleOf(std::uint32_t slot) const { return {slot, slots_[slot].generation}; }

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return !handle.IsNull() && handle.index < slots_.size() && slots_[handle.index].live &&
         slots_[handle.index].generation == handle.generation && !slots_[handle.index].stopRequested;
}

// Scans the whole table; a null owner counts the routines that have none.
int RoutineScheduler::RunningCount(const Behaviour* owner) const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [owner](const Slot& slot) {
    return slot.live && !slot.stopRequested && slot.owner == owner;
  }));
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& slot = slots_[handle.index];
  const RoutineHandle child = slot.child;
  // A frame can't be destroyed while it is executing, so a routine that is stopped during its own
  // step is only flagged, and Resume finishes it once the step suspends or returns.
  if (slot.resuming) {
    slot.stopRequested = true;
  } else {
    Finish(handle.index, false);
  }
  // The child goes after its parent: by now the parent's wait is stale, so the child's Finish
  // doesn't wake it.
  Stop(child);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  // Every owned routine is seen once; the search ends with the last of them.
  std::uint32_t left = owner ? owner->routineCount_ : UINT32_MAX;
  for (std::uint32_t i = 0; i < slots_.size() && left > 0; ++i) {
    if (!slots_[i].live || slots_[i].owner != owner) continue;
    --left;
    Stop({i, slots_[i].generation});
  }
}

void RoutineScheduler::Register(std::uint32_t index, WaitKind kind) {
  Slot& slot = slots_[index];
  slot.wait = kind;
  // A fresh serial outdates any entry this slot queued earlier, even within the same generation.
  slot.waitSerial = ++serial_;
  slot.waitFrame = Time::frameCount();
  const Waiting waiting{index, slot.generation, slot.waitSerial};
  switch (kind) {
    case WaitKind::FixedStep: fixedWaits_.push_back(waiting); break;
    case WaitKind::EndOfFrame: endOfFrameWaits_.push_back(waiting); break;
    case WaitKind::Routine: routineWaits_.push_back(waiting); break;
    default: frameWaits_.push_back(waiting); break;
  }
}

// The deadline is absolute, on the scaled clock for Seconds and on the real-time clock for
// RealSeconds.
void RoutineScheduler::WaitFor(std::uint32_t slot, WaitKind kind, double until) {
  slots_[slot].until = until;
  Register(slot, kind);
}

void RoutineScheduler::WaitUntilTrue(std::uint32_t slot, const void* predicate, bool (*evaluate)(const void*)) {
  slots_[slot].predicate = predicate;
  slots_[slot].evaluate = evaluate;
  Register(slot, WaitKind::Until);
}

bool RoutineScheduler::WaitForRoutine(std::uint32_t slot, RoutineHandle target) {
  // An ended target would never reach Finish again to wake this slot, so nothing is queued.
  if (!IsRunning(target)) return false;
  slots_[slot].awaited = target;
  Register(slot, WaitKind::Routine);
  return true;
}

bool RoutineScheduler::IsCurrent(const Waiting& waiting) const {
  const Slot& slot = slots_[waiting.slot];
  return slot.live && slot.generation == waiting.generation && slot.waitSerial == waiting.serial &&
         !slot.stopRequested;
}

bool RoutineScheduler::IsReady(const Slot& slot) const {
  // A wait made in frame 10 is first tested in frame 11, however short it is. A predicate isn't
  // called before then either.
  if (slot.waitFrame >= Time::frameCount()) return false;
  switch (slot.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return Time::timeAsDouble() >= slot.until;
    case WaitKind::RealSeconds: return Time::realtimeSinceStartup() >= slot.until;
    case WaitKind::Until: return slot.evaluate(slot.predicate);
    default: return false;
  }
}

void RoutineScheduler::Resume(std::uint32_t index) {
  slots_[index].wait = WaitKind::None;
  slots_[index].resuming = true;
  slots_[index].frame.resume();
  // The step may have started routines and grown the slot table.
  Slot& slot = slots_[index];
  slot.resuming = false;
  if (slot.frame.done() || slot.stopRequested) Finish(index, slot.frame.done());
}

void RoutineScheduler::Finish(std::uint32_t index, bool completed) {
  Slot& slot = slots_[index];
  const RoutineHandle finished{index, slot.generation};
  slot.frame.destroy();
  slot.frame = {};
  slot.live = false;
  if (slot.owner) --slot.owner->routineCount_;
  slot.owner = nullptr;
  // Outdates the handles and queue entries of this run: after {3, 5} ends, slot 3 carries
  // generation 6 and IsRunning({3, 5}) is false.
  ++slot.generation;
  freeSlots_.push_back(index);
  --running_;

  // Wake whoever waited for this routine. A normal end resumes them at once,
  // as if the routine had been a call; a stop lets them go on next frame, so
  // a stop never runs foreign code from inside OnDisable.
  for (std::size_t i = 0; i < routineWaits_.size();) {
    const Waiting waiting = routineWaits_[i];
    if (!IsCurrent(waiting) || slots_[waiting.slot].awaited == finished) {
      routineWaits_.erase(routineWaits_.begin() + static_cast<std::ptrdiff_t>(i));
      if (!IsCurrent(waiting)) continue;
      slots_[waiting.slot].awaited = {};
      slots_[waiting.slot].child = {};
      if (completed) {
        Resume(waiting.slot);
      } else {
        Register(waiting.slot, WaitKind::NextFrame);
        // Backdated so that the next frame-wait pass accepts it: a stop in frame 10 stores 9,
        // which passes the test in IsReady.
        slots_[waiting.slot].waitFrame = Time::frameCount() - 1;
      }
      i = 0;  // resuming may have changed the list
      continue;
    }
    ++i;
  }
}

// Walks a detached copy, so a routine that waits again isn't resumed twice in one pass. With A, B,
// C queued, B not ready, A waiting again and C ending, the queue becomes B, A.
void RoutineScheduler::ResumeQueue(std::vector<Waiting>& queue, bool checkReady) {
  scratch_.swap(queue);
  queue.clear();
  keep_.clear();
  // scratch_ may be refilled by a nested phase only through `queue`, so it
  // is safe to walk by index here.
  for (std::size_t i = 0; i < scratch_.size(); ++i) {
    const Waiting waiting = scratch_[i];
    if (!IsCurrent(waiting)) continue;
    if (checkReady && !IsReady(slots_[waiting.slot])) {
      keep_.push_back(waiting);
      continue;
    }
    Resume(waiting.slot);
  }
  // Waits made while resuming go after the older ones that still wait.
  keep_.insert(keep_.end(), queue.begin(), queue.end());
  queue.swap(keep_);
  scratch_.clear();
}

void RoutineScheduler::ResumeFrameWaits() { ResumeQueue(frameWaits_, true); }
// No frame check here, so several fixed steps within one frame each resume their waiters.
void RoutineScheduler::ResumeFixedStepWaits() { ResumeQueue(fixedWaits_, false); }
void RoutineScheduler::ResumeEndOfFrameWaits() { ResumeQueue(endOfFrameWaits_, false); }

void RoutineScheduler::Invoke(Behaviour* owner, std::function<void()> call, float delaySeconds) {
  // The frame stamp keeps a call with zero delay from running before the next frame.
  delayedCalls_.push_back({owner, std::move(call), Time::timeAsDouble() + delaySeconds, Time::frameCount(), false});
  if (owner) ++owner->pendingInvokes_;
}

// Only flags the entry, so indexes stay valid while RunDueInvokes walks the list. Callers check
// done first, or the owner's count would drop twice.
void RoutineScheduler::MarkDone(DelayedCall& call) {
  call.done = true;
  if (call.owner) --call.owner->pendingInvokes_;
}

void RoutineScheduler::CancelInvokes(const Behaviour* owner) {
  // The owner's count ends the search early; without an owner the whole list is searched.
  std::uint32_t left = owner ? owner->pendingInvokes_ : UINT32_MAX;
  for (std::size_t i = 0; i < delayedCalls_.size() && left > 0; ++i) {
    DelayedCall& call = delayedCalls_[i];
    if (call.done || call.owner != owner) continue;
    --left;
    MarkDone(call);
  }
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner) const {
  if (owner) return owner->pendingInvokes_ > 0;
  return std::any_of(delayedCalls_.begin(), delayedCalls_.end(),
                     [](const DelayedCall& call) { return !call.owner && !call.done; });
}

void RoutineScheduler::RunDueInvokes() {
  // Fixed before the loop, so calls added by a running call wait for a later pass.
  const std::size_t count = delayedCalls_.size();
  for (std::size_t i = 0; i < count; ++i) {
    DelayedCall& call = delayedCalls_[i];
    if (call.done || call.frame >= Time::frameCount() || Time::timeAsDouble() < call.due) continue;
    // Marked before it runs, so inside the call IsInvoking no longer counts it and CancelInvokes
    // skips it.
    MarkDone(call);
    // Move out first: the call may add delayed calls and move the vector.
    std::function<void()> run = std::move(call.call);
    run();
  }
  delayedCalls_.erase(std::remove_if(delayedCalls_.begin(), delayedCalls_.end(),
                                     [](const DelayedCall& call) { return call.done; }),
                      delayedCalls_.end());
}

}  // namespace platform
