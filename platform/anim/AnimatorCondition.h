#pragma once

#include <cstdint>
#include <string>

namespace platform {

// If and IfNot test a bool or a trigger; Greater and Less a float or an int;
// Equals and NotEqual an int.
enum class AnimatorConditionMode : std::int32_t { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter{};
  float threshold = 0.0f;
};

}  // namespace platform
