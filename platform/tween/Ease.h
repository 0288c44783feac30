#pragma once

#include <cstdint>

namespace platform {

// The shape of a tween's progress over its duration: the classic easing
// curves. In* start slow, Out* arrive slow, InOut* do both; Back overshoots
// (by the customary 1.70158), Elastic rings and Bounce bounces at the end.
enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Eased progress for t in [0, 1]. Exactly 0 at or below 0 and exactly 1 at
// or above 1 for every curve, so a tween lands on its end value; Back and
// Elastic leave [0, 1] in between.
float Evaluate(Ease ease, float t);

}  // namespace platform
