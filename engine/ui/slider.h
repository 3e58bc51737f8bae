// Slider: a value within a range, drawn as a bar (the loading screen's progress bar).
// The value is always kept within [minValue, maxValue]; a reversed range is put in order.
#pragma once

#include "engine/core/component.h"

namespace engine {

class Slider : public Component {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  // 0 at the minimum, 1 at the maximum (0 for an empty range).
  float normalizedValue() const;

  void SetRange(float minValue, float maxValue);
  // Clamped to the range; a value that is not a number counts as the minimum.
  void SetValue(float value);

 private:
  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace engine
