#pragma once

#include <array>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/ButtonState.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PointerDispatch.h"
#include "platform/input/Touch.h"

namespace platform {

class World;

// The pointer, the touches and the keys of one world. A backend, a test or a
// script injects raw events at any time; they are queued and applied when
// the frame polls its input (step 1), so the down and up edges hold for
// exactly one frame, whatever the event rate.
//
// A press and its release that arrive within one frame are spread over two
// frames (down in the first, up in the next), as is a finger that touches
// and lifts at once: game code that polls edges never misses a quick tap.
//
// Mouse button 0 is also the interface pointer: its presses go through
// PointerDispatch to the widgets and the tap hooks. Touches are reported
// as they are; the desktop backend turns the first finger into the
// pointer as well, as a phone's mouse emulation does.
class InputSystem : public WorldSystem {
 public:
  static constexpr int kMouseButtons = 3;

  explicit InputSystem(World& world) : world_(world) {}

  // The world's input, added on first use.
  static InputSystem& Of(World& world);

  void PointerDown(Vector2 screenPoint, int button = 0);
  void PointerMove(Vector2 screenPoint);
  void PointerUp(Vector2 screenPoint, int button = 0);
  void Scroll(Vector2 delta);
  void TouchDown(int fingerId, Vector2 screenPoint);
  void TouchMove(int fingerId, Vector2 screenPoint);
  void TouchUp(int fingerId, Vector2 screenPoint);
  void TouchCancel(int fingerId);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // Lets go of every held button, key and finger, as when the window loses
  // focus and the releases would never arrive.
  void ReleaseAll();

  void PollInput() override;

  bool GetMouseButton(int button) const { return Mouse(button).held; }
  bool GetMouseButtonDown(int button) const { return Mouse(button).down; }
  bool GetMouseButtonUp(int button) const { return Mouse(button).up; }
  // Screen pixels, bottom-left origin, z = 0, ready for ScreenPointToRay.
  Vector3 mousePosition() const { return Vector3(mousePosition_.x, mousePosition_.y, 0.0f); }
  // Summed over the frame; y is the usual wheel.
  Vector2 mouseScrollDelta() const { return scrollDelta_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // An index outside 0..touchCount()-1 is logged and gives an empty touch.
  Touch GetTouch(int index) const;

  bool GetKey(KeyCode key) const { return Key(key).held; }
  bool GetKeyDown(KeyCode key) const { return Key(key).down; }
  bool GetKeyUp(KeyCode key) const { return Key(key).up; }

  // Whether the interface would take a press at the pointer now.
  bool IsPointerOverUI() const;
  const PointerDispatch& dispatch() const { return dispatch_; }

 private:
  void Queue(InputEvent event) { queue_.push_back(event); }
  void StartFrame();
  // False when the event must wait for the next frame.
  bool Apply(const InputEvent& event);
  bool ApplyButton(ButtonState& state, bool press);
  bool ApplyTouch(const InputEvent& event);
  Touch* FindTouch(int fingerId);
  const ButtonState& Mouse(int button) const;
  const ButtonState& Key(KeyCode key) const;

  World& world_;
  PointerDispatch dispatch_;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> waiting_;
  std::array<ButtonState, kMouseButtons> mouse_{};
  std::array<ButtonState, kKeyCodeLimit> keys_{};
  std::vector<Touch> touches_;
  Vector2 mousePosition_;
  Vector2 scrollDelta_;
};

}  // namespace platform
