#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Moments in coordinated universal time at 100 ns resolution, written as
// ISO 8601 with seven fractional digits and the "Z" zone mark:
// 2024-05-01T12:34:56.1234567Z. That exact form is what stored quit times
// have always used.
struct IsoUtcTime {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
  using Moment = std::chrono::time_point<std::chrono::system_clock, Ticks>;

  static Moment Now();
  static std::string Format(Moment moment);
  // Also reads fewer fractional digits, none, or a "+hh:mm"/"-hh:mm" zone
  // instead of "Z" (no zone counts as universal time). Anything else, or a
  // field out of its range, is no moment at all.
  static std::optional<Moment> Parse(std::string_view text);
};

}  // namespace game
