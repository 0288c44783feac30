#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"
#include "platform/core/RoutineFramePool.h"

namespace platform {

class Behaviour;
class RoutineScheduler;

// Names one started routine; stays safe to use after the routine ended.
struct RoutineHandle {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  constexpr bool IsNull() const { return index == UINT32_MAX; }
  friend constexpr bool operator==(RoutineHandle, RoutineHandle) = default;
};

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until, Routine };

// A timed routine: a coroutine that a behaviour starts and the frame loop
// resumes. It does nothing until started; StartRoutine runs its first step at
// once. A Routine that is never started destroys its frame unrun.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t slot = UINT32_MAX;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // Game code reports failures through the log; an exception escaping a
    // routine is a bug and must not unwind through the frame loop.
    void unhandled_exception() noexcept { std::terminate(); }

    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Release(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // `co_await SomeRoutine()` starts it on the same behaviour and waits for it.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a routine can wait for. Each is `co_await`ed inside a Routine.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// Counts unscaled real time, so it runs on while the game is paused.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// Resumes after the frame's updates (and drawing, on the desktop), before
// destroyed objects are removed: this frame's end when waited during it.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// Resumes after the next fixed step's physics.
struct FixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

// Checked once a frame, after the updates, from the frame after the wait.
// The predicate lives in the coroutine frame for the whole wait.
template <typename Predicate>
struct WaitUntil {
  Predicate predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};
template <typename Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

struct AwaitRoutine {
  RoutineHandle target;
  bool await_ready() const noexcept;
  bool await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.valid(); }
  bool await_suspend(Routine::Handle routine);
  void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

inline AwaitRoutine operator co_await(RoutineHandle handle) { return AwaitRoutine{handle}; }

}  // namespace platform

// The scheduler completes WaitUntil; either header brings in both.
#include "platform/core/RoutineScheduler.h"
