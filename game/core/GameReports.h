#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Event.h"

namespace game {

// The moments of play worth reporting (a wave started, won or lost; a base or
// robot bought), raised where they happen. AnalyticsReports turns them into
// the analytics service's events, so the rules below services need not know
// it. A handler runs inside the raise: the report keeps its place among the
// step's other effects.
struct GameReports {
  // The wave's name and the level it belongs to.
  static inline platform::WorldEvent<std::string_view, std::int32_t> OnWaveStart;
  static inline platform::WorldEvent<std::string_view, std::int32_t> OnWaveComplete;
  // The wave's name, the level, and the wave counted across levels.
  static inline platform::WorldEvent<std::string_view, std::int32_t, std::int32_t> OnWaveFail;
  // A design event by name ("UnlockBase: 1", "RobotBought:Pistol").
  static inline platform::WorldEvent<std::string_view> OnCustomEvent;
};

}  // namespace game
