/*
 * Blends two ride samples field by field, with a rule to suit each kind of value.
 */
#include "game/ride/ride_sample.h"

#include <algorithm>
#include <cmath>
#include "engine/core/math.h"

RideSample RideSample::Blend(const RideSample& a, const RideSample& b, float t) {
  // Holds an end sample instead of extrapolating: 1.5 gives `b`.
  t = std::clamp(t, 0.0f, 1.0f);
  RideSample out;
  out.bikePosition = glm::mix(a.bikePosition, b.bikePosition, t);
  out.bikeRotation = glm::slerp(a.bikeRotation, b.bikeRotation, t);
  out.bodyRotation = glm::slerp(a.bodyRotation, b.bodyRotation, t);
  // Plain mixing of 350 and 10 degrees would give 180 halfway; the smaller turn passes through 0.
  out.frontSpin = engine::LerpDegrees(a.frontSpin, b.frontSpin, t);
  out.backSpin = engine::LerpDegrees(a.backSpin, b.backSpin, t);
  out.steer = glm::mix(a.steer, b.steer, t);
  out.riderPosition = glm::mix(a.riderPosition, b.riderPosition, t);
  out.riderRotation = glm::slerp(a.riderRotation, b.riderRotation, t);
  return out;
}
