/*
 * Keeps a value fitted to a range. The setters all end in Store, which fits the number, stops if
 * nothing changed, and otherwise writes it and tells the listeners when asked to.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Mathf.h"

namespace platform {

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Store(value_, true);
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  // The stored value itself is refitted: lowering the maximum from 10 to 5 turns 8 into 5, and
  // raising it again does not bring 8 back.
  Store(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Store(value_, true);
}

void Slider::SetValue(float value) { Store(value, true); }

void Slider::SetValueWithoutNotify(float value) { Store(value, false); }

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue_, maxValue_, value_); }

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(minValue_, maxValue_, value)); }

float Slider::Fit(float value) const {
  // A range set backwards still holds the value between its two ends.
  const float low = Mathf::Min(minValue_, maxValue_);
  const float high = Mathf::Max(minValue_, maxValue_);
  const float clamped = Mathf::Clamp(value, low, high);
  return wholeNumbers_ ? Mathf::Round(clamped) : clamped;
}

void Slider::Store(float value, bool notify) {
  const float fitted = Fit(value);
  if (fitted == value_) return;
  // Written before the listeners run, so one that reads value() sees the new number, and one that
  // sets it again stops at the test above.
  value_ = fitted;
  if (notify) onValueChanged.Invoke(value_);
}

}  // namespace platform
