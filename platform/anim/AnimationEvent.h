#pragma once

#include <string>

namespace platform {

// A named call placed on a clip's timeline. Receivers pick the events they
// handle by `function`; the parameters are whatever the clip's author set.
struct AnimationEvent {
  float normalizedTime = 0.0f;  // 0 is the clip's start, 1 its end
  std::string function{};
  float floatParameter = 0.0f;
  int intParameter = 0;
  std::string stringParameter{};
};

}  // namespace platform
