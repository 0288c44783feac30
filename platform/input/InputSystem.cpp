/*
 * Turns a queue of raw events into per-frame state for buttons, keys and touches. The injecting
 * methods only append to queue_; PollInput clears the last frame's edges, then applies events in
 * arrival order until one has to wait. That event and all those behind it return to the front of
 * the queue, so the order across devices is kept. Changes of mouse button 0 go to PointerDispatch
 * while the event is applied, so widgets and tap hooks run inside the poll.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

namespace {

bool IsLive(const Touch& touch) { return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled; }

}  // namespace

InputSystem& InputSystem::Of(World& world) {
  if (InputSystem* existing = world.GetSystem<InputSystem>()) return *existing;
  return world.AddSystem<InputSystem>(world);
}

void InputSystem::PointerDown(Vector2 screenPoint, int button) {
  Queue({InputEvent::Type::PointerDown, screenPoint, button});
}

void InputSystem::PointerMove(Vector2 screenPoint) { Queue({InputEvent::Type::PointerMove, screenPoint, 0}); }

void InputSystem::PointerUp(Vector2 screenPoint, int button) {
  Queue({InputEvent::Type::PointerUp, screenPoint, button});
}

void InputSystem::Scroll(Vector2 delta) { Queue({InputEvent::Type::Scroll, delta, 0}); }

void InputSystem::TouchDown(int fingerId, Vector2 screenPoint) {
  Queue({InputEvent::Type::TouchDown, screenPoint, fingerId});
}

void InputSystem::TouchMove(int fingerId, Vector2 screenPoint) {
  Queue({InputEvent::Type::TouchMove, screenPoint, fingerId});
}

void InputSystem::TouchUp(int fingerId, Vector2 screenPoint) {
  Queue({InputEvent::Type::TouchUp, screenPoint, fingerId});
}

void InputSystem::TouchCancel(int fingerId) { Queue({InputEvent::Type::TouchCancel, {}, fingerId}); }

void InputSystem::KeyDown(KeyCode key) { Queue({InputEvent::Type::KeyDown, {}, static_cast<int>(key)}); }

void InputSystem::KeyUp(KeyCode key) { Queue({InputEvent::Type::KeyUp, {}, static_cast<int>(key)}); }

void InputSystem::ReleaseAll() { Queue({InputEvent::Type::ReleaseAll, {}, 0}); }

void InputSystem::PollInput() {
  // Must come first: Apply reads the edges to decide whether an event still fits into this frame,
  // and leftovers would hold it back.
  StartFrame();
  // Events injected while these are applied (a click handler may queue
  // some) belong to the next frame, behind whatever has to wait.
  waiting_.clear();
  // Apply works on a reference into waiting_, so a handler that queues events grows the other
  // vector and cannot move the storage being read.
  waiting_.swap(queue_);
  std::size_t applied = 0;
  while (applied < waiting_.size() && Apply(waiting_[applied])) ++applied;
  const auto rest = waiting_.begin() + static_cast<std::ptrdiff_t>(applied);
  // With down, up, down queued for one button, the first frame applies the down and puts back two
  // events, the second applies the up, and the third applies the last down.
  queue_.insert(queue_.begin(), rest, waiting_.end());
}

void InputSystem::StartFrame() {
  for (ButtonState& state : mouse_) state.down = state.up = false;
  for (ButtonState& state : keys_) state.down = state.up = false;
  scrollDelta_ = Vector2::zero();
  // A finger that ended or was cancelled stayed listed for one frame so its last phase could be
  // read. The others restart as Stationary until ApplyTouch sees them move.
  std::erase_if(touches_, [](const Touch& touch) { return !IsLive(touch); });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2::zero();
  }
}

bool InputSystem::Apply(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::PointerDown:
    case Type::PointerUp: {
      // An unknown button counts as applied. Returning false would put the event back at the front
      // of the queue in every frame and block all input behind it.
      if (event.code < 0 || event.code >= kMouseButtons) return true;
      const bool press = event.type == Type::PointerDown;
      ButtonState& state = mouse_[static_cast<std::size_t>(event.code)];
      const bool wasHeld = state.held;
      // When the event has to wait, the pointer position stays as it was too, so it moves together
      // with the edge next frame.
      if (!ApplyButton(state, press)) return false;
      mousePosition_ = event.position;
      // A repeated press or release passes ApplyButton without changing held, and this comparison
      // keeps it from being dispatched again.
      if (event.code == 0 && state.held != wasHeld) {
        if (press) {
          dispatch_.Press(world_.scene(), event.position);
        } else {
          dispatch_.Release(world_.scene(), event.position);
        }
      }
      return true;
    }
    case Type::PointerMove:
      mousePosition_ = event.position;
      if (mouse_[0].held) dispatch_.Drag(world_.scene(), event.position);
      return true;
    case Type::Scroll:
      scrollDelta_ += event.position;
      return true;
    case Type::KeyDown:
    case Type::KeyUp:
      if (event.code < 0 || event.code >= kKeyCodeLimit) return true;
      return ApplyButton(keys_[static_cast<std::size_t>(event.code)], event.type == Type::KeyDown);
    case Type::TouchDown:
    case Type::TouchMove:
    case Type::TouchUp:
    case Type::TouchCancel:
      return ApplyTouch(event);
    case Type::ReleaseAll: {
      const auto pressedThisFrame = [](const ButtonState& state) { return state.down; };
      const bool touchBegan = std::any_of(touches_.begin(), touches_.end(),
                                          [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
      // Letting go of something pressed in this frame would set both of its edges at once, so the
      // whole event waits. The check precedes any change, which is why the ApplyButton results
      // below can be ignored: none of them can be false.
      if (std::any_of(mouse_.begin(), mouse_.end(), pressedThisFrame) ||
          std::any_of(keys_.begin(), keys_.end(), pressedThisFrame) || touchBegan) {
        return false;
      }
      for (ButtonState& state : mouse_) ApplyButton(state, false);
      for (ButtonState& state : keys_) ApplyButton(state, false);
      for (Touch& touch : touches_) {
        if (IsLive(touch)) touch.phase = TouchPhase::Canceled;
      }
      dispatch_.Cancel(world_.scene());
      return true;
    }
  }
  return true;
}

// Refuses a change when the opposite edge is already set in this frame. A button with held and
// down both true rejects a release untouched; next frame StartFrame has cleared down and the
// release goes through. An event that matches the current state is accepted without an edge, so a
// repeated KeyDown gives no second down.
bool InputSystem::ApplyButton(ButtonState& state, bool press) {
  if (press == state.held) return true;
  if (press ? state.up : state.down) return false;
  state.held = press;
  (press ? state.down : state.up) = true;
  return true;
}

// Keeps at most one entry per finger id, since a touch is added only when FindTouch finds none. A
// TouchDown for a finger that is already live falls through and counts as a move.
bool InputSystem::ApplyTouch(const InputEvent& event) {
  using Type = InputEvent::Type;
  Touch* touch = FindTouch(event.code);
  if (event.type == Type::TouchDown) {
    if (!touch) {
      touches_.push_back({event.code, event.position, Vector2::zero(), TouchPhase::Began});
      return true;
    }
    // The same finger lifted earlier this frame: it lands again next frame.
    if (!IsLive(*touch)) return false;
  }
  if (!touch || !IsLive(*touch)) return true;
  if (event.type == Type::TouchUp || event.type == Type::TouchCancel) {
    if (touch->phase == TouchPhase::Began) return false;
    touch->phase = event.type == Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
    // A cancel is queued without a position of its own, so it must leave before the movement below
    // is worked out.
    if (event.type == Type::TouchCancel) return true;
  }
  // Moves add up over the frame: from x = 10, moves to 12 and then 15 give a delta of 5. Only a
  // Stationary finger turns to Moved, so one that began or ended in this frame keeps that phase.
  touch->deltaPosition += event.position - touch->position;
  if (touch->phase == TouchPhase::Stationary && event.position != touch->position) touch->phase = TouchPhase::Moved;
  touch->position = event.position;
  return true;
}

// The pointer leads into touches_ and is good only until that vector next gains or loses an entry.
Touch* InputSystem::FindTouch(int fingerId) {
  const auto found = std::find_if(touches_.begin(), touches_.end(),
                                  [fingerId](const Touch& touch) { return touch.fingerId == fingerId; });
  return found == touches_.end() ? nullptr : &*found;
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Log::Error("Touch index {0} is out of range: {1} touches", index, touchCount());
    return {};
  }
  return touches_[static_cast<std::size_t>(index)];
}

bool InputSystem::IsPointerOverUI() const {
  return PointerDispatch::IsOverInterface(world_.scene(), mousePosition_);
}

const ButtonState& InputSystem::Mouse(int button) const {
  static constexpr ButtonState kNone{};
  return button >= 0 && button < kMouseButtons ? mouse_[static_cast<std::size_t>(button)] : kNone;
}

const ButtonState& InputSystem::Key(KeyCode key) const {
  static constexpr ButtonState kNone{};
  const int code = static_cast<int>(key);
  return code >= 0 && code < kKeyCodeLimit ? keys_[static_cast<std::size_t>(code)] : kNone;
}

}  // namespace platform
