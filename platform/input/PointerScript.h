#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"

namespace platform {

class InputSystem;

// Timed pointer events from a small text file, so a run without a person
// can press buttons and drag across the field. One event a line:
//
//   <frame> down|move|up <x> <y>
//
// Frames count from 1, as Time::frameCount does: an event for frame 30 is
// seen by frame 30's input poll. x and y are pixels from the top-left
// corner, as a person or a screenshot sees the window. '#' starts a
// comment; blank lines are skipped. Lines need not be in frame order.
// x and y lie between 0 and kMaxCoordinate, the largest window side.
class PointerScript {
 public:
  static constexpr float kMaxCoordinate = 16384.0f;
  static constexpr std::uintmax_t kMaxScriptBytes = 4u << 20;

  struct Step {
    int frame = 1;
    InputEvent::Type type = InputEvent::Type::PointerMove;
    Vector2 position;  // top-left origin, as written
  };

  // Nothing, with the line and the fault in `error`, for a malformed script.
  static std::optional<PointerScript> Parse(std::string_view text, std::string* error);
  static std::optional<PointerScript> Load(const std::filesystem::path& path, std::string* error);

  // Queues the steps of `frame` on the pointer, turned to the engine's
  // bottom-left origin on a screen `screenHeight` pixels tall whose left
  // edge is `boxLeft` pixels into the window (a letterboxed one).
  void Feed(int frame, InputSystem& input, int screenHeight, int boxLeft = 0) const;

  const std::vector<Step>& steps() const { return steps_; }
  // The frame of the last step; 0 for an empty script.
  int lastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }

 private:
  std::vector<Step> steps_;  // by frame, then as written
};

}  // namespace platform
