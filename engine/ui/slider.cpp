/*
 * Keeps the value inside an ordered range even when callers pass reversed or NaN bounds.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::normalizedValue() const {
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetRange(float minValue, float maxValue) {
  if (std::isnan(minValue)) minValue = 0.0f;
  if (std::isnan(maxValue)) maxValue = minValue;
  min_ = std::min(minValue, maxValue);
  max_ = std::max(minValue, maxValue);
  // Clamps the old value again: 0.8 becomes 0.5 once the range is 0 to 0.5.
  SetValue(value_);
}

void Slider::SetValue(float value) {
  value_ = std::isnan(value) ? min_ : std::clamp(value, min_, max_);
}

}  // namespace engine
