#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/UIEvent.h"

namespace platform {

// A value between minValue and maxValue set by dragging a handle.
// onValueChanged runs only when the stored value really changes, so a drag
// that stays on one whole number, or a clamp at the end, is silent.
class Slider : public Behaviour {
 public:
  UIEvent<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Changing the range or the rounding refits the value, and reports it
  // when that moves it.
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool value);

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  // 0..1 across the range; 0 when the range is empty.
  float normalizedValue() const;
  void SetNormalizedValue(float value);

 private:
  float Fit(float value) const;
  void Store(float value, bool notify);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace platform
