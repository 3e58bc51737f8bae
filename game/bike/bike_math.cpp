/*
 * Blends, steps, limits and springs plain floats without keeping any state; smoothAngle's velocity
 * lives with the caller, who must pass the same variable back on each step.
 */
#include "game/bike/bike_math.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

float BikeMath::lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float BikeMath::approach(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float BikeMath::clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

float BikeMath::smoothAngle(float current, float target, float& velocity, float smoothTime,
                            float deltaTime) {
  // Unwrapped to the shorter way round: from 350 to 10 the target becomes 370, so the result can
  // leave 0..360.
  target = current + engine::DeltaDegrees(current, target);
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float j = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * j) * k;
  float result = target + (change + j) * k;
  // A step that would carry the angle past the target ends on it instead.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}
