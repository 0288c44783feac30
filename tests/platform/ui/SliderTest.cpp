/*
 * Drives one slider through its setters and checks both the value it stores and the values it
 * reports to its listener. The fixture records each report in order, so the tests can tell a real
 * change from a set that clamps or rounds back to the current value, and a quiet set from a
 * notifying one.
 */
#include "platform/ui/Slider.h"

#include <vector>

#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

using platform::Slider;

class SliderTest : public testing_support::WorldFixture {
 protected:
  SliderTest() {
    slider.onValueChanged.AddListener([this](float value) { reported.push_back(value); });
  }
  // Clears the record last, because changing the range can refit the value and report it.
  void SetRange(float minValue, float maxValue, bool wholeNumbers) {
    slider.SetMinValue(minValue);
    slider.SetMaxValue(maxValue);
    slider.SetWholeNumbers(wholeNumbers);
    reported.clear();
  }

  // Initialised before the constructor body runs, which is why the listener can be added there.
  Slider& slider = Create("Slider").AddComponent<Slider>();
  std::vector<float> reported;
};

TEST_F(SliderTest, ValueIsClampedAndRoundedForWholeNumbers) {
  // The slider is shared by the rows, so each sets its range anew. A half rounds to the even
  // number (2.5 gives 2), and a reversed range of 10 to 0 still limits 12 to 10.
  const struct {
    float minValue, maxValue;
    bool wholeNumbers;
    float input, stored;
  } cases[] = {
      {0.0f, 1.0f, false, 0.5f, 0.5f},   {0.0f, 1.0f, false, 2.0f, 1.0f},  {0.0f, 1.0f, false, -1.0f, 0.0f},
      {0.0f, 10.0f, true, 3.4f, 3.0f},   {0.0f, 10.0f, true, 3.6f, 4.0f},  {0.0f, 10.0f, true, 2.5f, 2.0f},
      {0.0f, 10.0f, true, 11.2f, 10.0f}, {10.0f, 0.0f, false, 5.0f, 5.0f}, {10.0f, 0.0f, false, 12.0f, 10.0f},
  };
  for (const auto& c : cases) {
    SetRange(c.minValue, c.maxValue, c.wholeNumbers);
    slider.SetValue(c.input);
    EXPECT_EQ(slider.value(), c.stored) << c.minValue << ".." << c.maxValue << " " << c.input;
  }
}

TEST_F(SliderTest, ReportsOnlyRealChanges) {
  SetRange(0.0f, 10.0f, true);
  slider.SetValue(3.0f);
  slider.SetValue(3.0f);
  slider.SetValue(3.3f);  // rounds back to 3
  slider.SetValue(12.0f);
  slider.SetValue(15.0f);  // clamps back to 10
  EXPECT_EQ(reported, (std::vector<float>{3.0f, 10.0f}));
}

TEST_F(SliderTest, SetValueWithoutNotifyChangesQuietly) {
  slider.SetValueWithoutNotify(0.75f);
  EXPECT_EQ(slider.value(), 0.75f);
  EXPECT_TRUE(reported.empty());
  // The quiet path clamps too: no range was set here, and the initial maximum is 1.
  slider.SetValueWithoutNotify(5.0f);
  EXPECT_EQ(slider.value(), 1.0f);
  EXPECT_TRUE(reported.empty());
}

TEST_F(SliderTest, NarrowingTheRangeRefitsAndReportsTheValue) {
  SetRange(0.0f, 10.0f, false);
  slider.SetValue(8.0f);
  slider.SetMaxValue(5.0f);
  EXPECT_EQ(slider.value(), 5.0f);
  // Widening does not bring the earlier 8 back; the value stays 5 and nothing more is reported.
  slider.SetMaxValue(20.0f);  // the value fits already
  EXPECT_EQ(reported, (std::vector<float>{8.0f, 5.0f}));
}

TEST_F(SliderTest, NormalizedValueSpansTheRange) {
  SetRange(2.0f, 6.0f, false);
  slider.SetValue(3.0f);
  // (3 - 2) / (6 - 2) = 0.25; the other way, 0.5 gives 2 + 0.5 * 4 = 4, and 1.5 is held at the
  // maximum.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
  slider.SetNormalizedValue(0.5f);
  EXPECT_FLOAT_EQ(slider.value(), 4.0f);
  slider.SetNormalizedValue(1.5f);
  EXPECT_FLOAT_EQ(slider.value(), 6.0f);

  // A range with no width would divide zero by zero, so the normalized value is defined as 0.
  SetRange(3.0f, 3.0f, false);
  EXPECT_EQ(slider.value(), 3.0f);
  EXPECT_EQ(slider.normalizedValue(), 0.0f);
}

}  // namespace
