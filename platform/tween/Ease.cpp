/*
 * Turns linear progress into eased progress, with 0 and 1 as fixed ends. Evaluate settles the ends
 * first, then picks a formula by curve; the power and bounce families share the helpers above it.
 * Back and elastic curves leave the 0 to 1 range on the way, so callers must accept such results.
 */
#include "platform/tween/Ease.h"

#include "platform/core/Mathf.h"

namespace platform {

namespace {

// Sets the dip of InBack to about -0.1, near t = 0.42; OutBack mirrors it to about 1.1.
constexpr float kBackOvershoot = 1.70158f;
// The in-out Back curve scales its overshoot so each half overshoots by about
// as much as the one-sided curves do.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// This multiplies 10t inside the sine, so one wave spans 0.3 of t; the in-out factor multiplies
// 20t, giving 0.225.
constexpr float kElasticPeriod = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * Mathf::PI / 4.5f;

// Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between hits. At t =
// 2/d the second gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Power(float t, int exponent) {
  float result = 1.0f;
  for (int i = 0; i < exponent; ++i) result *= t;
  return result;
}

float InPower(float t, int exponent) { return Power(t, exponent); }
float OutPower(float t, int exponent) { return 1.0f - Power(1.0f - t, exponent); }
float InOutPower(float t, int exponent) {
  // The factor 2^(exponent - 1) makes both halves meet at 0.5. For exponent 2, t = 0.25 gives 2 *
  // 0.0625 = 0.125 and t = 0.75 gives 0.875.
  return t < 0.5f ? Power(2.0f, exponent - 1) * Power(t, exponent) : 1.0f - Power(2.0f - 2.0f * t, exponent) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Exact ends matter because some formulas miss them: InExpo at 0 would give 2^-10, about 0.001.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  constexpr float halfPi = Mathf::PI / 2.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - Mathf::Cos(t * halfPi);
    case Ease::OutSine: return Mathf::Sin(t * halfPi);
    case Ease::InOutSine: return -(Mathf::Cos(Mathf::PI * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InExpo: return Mathf::Pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - Mathf::Pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? Mathf::Pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - Mathf::Pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InBack: return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackInOutOvershoot;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) / 2.0f;
      }
      // u runs from -1 to 0 here; at -1 the result is 0.5, where the first half ends.
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      // The 10.75 shift puts the sine at -1 when t = 1, so the curve arrives at 1.
      return -Mathf::Pow(2.0f, 10.0f * t - 10.0f) * Mathf::Sin((10.0f * t - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      return Mathf::Pow(2.0f, -10.0f * t) * Mathf::Sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
    case Ease::InOutElastic: {
      // At t = 0.5 the wave is -1, and both branches give 0.5.
      const float wave = Mathf::Sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
      return t < 0.5f ? -(Mathf::Pow(2.0f, 20.0f * t - 10.0f) * wave) / 2.0f
                      : Mathf::Pow(2.0f, -20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
    }
    // OutBounce run backwards and flipped, so the small bounces come first.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // A value matched by no case eases linearly.
  return t;
}

}  // namespace platform
