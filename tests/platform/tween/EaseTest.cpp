/*
 * Checks the easing curves through Evaluate, which maps a time fraction to a progress value.
 * Properties shared by groups of curves, such as exact ends, mirror symmetry and the half-way
 * point, are checked over lists of curves, and a table pins single values that those properties
 * would not settle.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace platform {
namespace {

// Kept by hand: a new curve is covered by the end-point test only after it is added here.
constexpr std::array kAllEases = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,      Ease::InOutSine, Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,      Ease::InOutExpo, Ease::InBack,     Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic, Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (const Ease ease : kAllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    // Compared without tolerance. The usual InExpo formula, 2^(10(t - 1)), gives 1/1024 at 0, so
    // such a curve needs its start handled apart. Times outside 0 to 1 give the value of the
    // nearest end.
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
  }
}

TEST(EaseTest, KnownValuesOfTheClassicCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and OutBounce at 0.2 is 7.5625 * 0.2^2 = 0.3025.
  // InOutBack at 0.1 and 0.9 are mirror images: -0.0375186 and 1 + 0.0375186.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.5f, 0.5f},       {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.2f, 0.3025f},    {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.1f, -0.0375186f}, {Ease::InOutBack, 0.9f, 1.0375186f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(EaseTest, InCurvesMirrorTheirOutCurves) {
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic},
      {Ease::InQuart, Ease::OutQuart}, {Ease::InExpo, Ease::OutExpo}, {Ease::InBack, Ease::OutBack},
      {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
  };
  for (const auto& [in, out] : pairs) {
    for (const float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
      SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(in) << " at " << t);
      // For InQuad at 0.3 this compares 0.09 with 1 - OutQuad(0.7), which is 1 - 0.91. The
      // tolerance absorbs float rounding.
      EXPECT_NEAR(Evaluate(in, t), 1.0f - Evaluate(out, 1.0f - t), 1e-5f);
    }
  }
}

TEST(EaseTest, InOutCurvesPassTheMiddleAtHalfTime) {
  for (const Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutExpo,
                          Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5f);
  }
}

TEST(EaseTest, OvershootingCurvesLeaveTheUnitRange) {
  EXPECT_LT(Evaluate(Ease::InOutBack, 0.1f), 0.0f);
  EXPECT_GT(Evaluate(Ease::InOutBack, 0.9f), 1.0f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
  // OutBounce, in contrast, falls back from the end value without passing it.
  for (const float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
    EXPECT_GE(Evaluate(Ease::OutBounce, t), 0.0f);
    EXPECT_LE(Evaluate(Ease::OutBounce, t), 1.0f);
  }
}

}  // namespace
}  // namespace platform
