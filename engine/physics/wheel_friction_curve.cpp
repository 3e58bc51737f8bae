/*
 * Maps slip of either sign to a grip factor that climbs to the extremum, eases to the asymptote
 * and then stays flat, while Sanitised brings a curve's fields into range.
 */
#include "engine/physics/wheel_friction_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMinSlip = 1e-4f;
constexpr float kMaxStiffness = 1e6f;

float FiniteNonNegative(float v, float limit) {
  // NaN needs its own test, as std::min would pass it through; positive infinity becomes the
  // limit.
  if (std::isnan(v) || v < 0.0f) return 0.0f;
  return std::min(v, limit);
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  if (std::isnan(s)) return 0.0f;
  float es = std::max(extremumSlip, kMinSlip);
  // Keeps the falling branch's divisor above zero: that branch needs es < s < as.
  float as = std::max(asymptoteSlip, es);
  float value;
  if (s <= es) {
    // Concave rise with zero slope at the peak: full grip builds up quickly at small slips.
    float t = s / es;
    value = extremumValue * t * (2.0f - t);
  } else if (s < as) {
    float u = (s - es) / (as - es);
    // Zero slope at both ends, so the fall joins peak and tail without a kink.
    float blend = u * u * (3.0f - 2.0f * u);
    value = extremumValue + (asymptoteValue - extremumValue) * blend;
  } else {
    value = asymptoteValue;
  }
  return std::max(value * stiffness, 0.0f);
}

WheelFrictionCurve WheelFrictionCurve::Sanitised() const {
  WheelFrictionCurve c;
  c.extremumSlip = std::max(FiniteNonNegative(extremumSlip, 1e6f), kMinSlip);
  c.asymptoteSlip = std::max(FiniteNonNegative(asymptoteSlip, 1e6f), c.extremumSlip);
  c.extremumValue = FiniteNonNegative(extremumValue, 1e6f);
  c.asymptoteValue = FiniteNonNegative(asymptoteValue, 1e6f);
  c.stiffness = FiniteNonNegative(stiffness, kMaxStiffness);
  return c;
}

}  // namespace engine
