#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/ApplicationFocus.h"
#include "platform/core/Vector2.h"

union SDL_Event;

namespace platform {

class InputSystem;
class SdlWindow;
class World;

// Turns SDL's events into the engine's. The mouse and fingers go to the
// InputSystem in drawable pixels with y turned up (SDL counts points from
// the top); SDL also makes mouse events of the first finger, so a touch
// screen drives the pointer the way a phone does. A resize sets Screen;
// losing focus, minimising and the system's background notice pause the
// world until each is undone (ApplicationFocus); losing focus also lets go
// of everything held.
class SdlEventPump {
 public:
  explicit SdlEventPump(SdlWindow& window) : window_(window) {}

  // Handles every waiting event; false once the window was asked to close.
  bool Pump(World& world, InputSystem& input);
  // Sets Screen to the drawable size; the pump does it on every resize.
  void SyncScreenSize() const;

 private:
  void Handle(const SDL_Event& event, World& world, InputSystem& input);
  void HandleWindowEvent(const SDL_Event& event, World& world, InputSystem& input);
  Vector2 PointToScreen(int x, int y) const;
  Vector2 FingerToScreen(float x, float y) const;
  // SDL's finger ids are large numbers; the engine gets small ones, reused.
  int FingerId(std::int64_t sdlFinger);
  void ForgetFinger(std::int64_t sdlFinger);

  SdlWindow& window_;
  std::vector<std::optional<std::int64_t>> fingers_;  // by engine id; empty slots are free
  ApplicationFocus focus_;
  bool quit_ = false;
};

}  // namespace platform
