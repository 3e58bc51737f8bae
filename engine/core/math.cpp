#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat AngleAxis(float degrees, const Vec3& axis) {
  float len = glm::length(axis);
  if (len < 1e-9f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat QuatFromEuler(const Vec3& degrees) {
  return AngleAxis(degrees.y, Up()) * AngleAxis(degrees.x, Right()) *
         AngleAxis(degrees.z, Forward());
}

Quat WithoutRoll(const Quat& q) {
  const Vec3 forward = glm::normalize(q * Vec3(0.0f, 0.0f, 1.0f));
  if (std::abs(forward.y) > 0.999f) return q;
  return glm::quatLookAtLH(forward, Vec3(0.0f, 1.0f, 0.0f));
}

float WrapDegrees(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0.0f) w += 360.0f;
  if (w >= 360.0f) w -= 360.0f;  // fmod of a tiny negative can round up to 360
  return w;
}

float DeltaDegrees(float from, float to) {
  const float d = WrapDegrees(to - from);
  return d > 180.0f ? d - 360.0f : d;
}

float LerpDegrees(float from, float to, float t) {
  return from + DeltaDegrees(from, to) * std::clamp(t, 0.0f, 1.0f);
}

Vec3 EulerFromQuat(const Quat& q) {
  // R = Ry(yaw) * Rx(pitch) * Rz(roll); read the angles back from its elements.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  float r12 = m[2][1];
  float sx = glm::clamp(-r12, -1.0f, 1.0f);
  float pitch = std::asin(sx);
  float yaw, roll;
  if (std::abs(sx) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);   // R02, R22
    roll = std::atan2(m[0][1], m[1][1]);  // R10, R11
  } else {
    // Looking straight up or down: yaw and roll share one axis; put it all in yaw.
    roll = 0.0f;
    yaw = std::atan2(-m[0][2], m[0][0]);  // -R20, R00
  }
  return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg),
          WrapDegrees(roll * kRadToDeg)};
}

}  // namespace engine
