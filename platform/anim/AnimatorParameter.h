#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class AnimatorParameterType : std::int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

// One parameter of a controller. The default is read by kind: a float as is,
// an int rounded, a bool or trigger as set when it is not zero.
struct AnimatorParameter {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;
};

}  // namespace platform
