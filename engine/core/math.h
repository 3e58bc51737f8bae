// Vector maths for the whole engine, on GLM.
//
// The world is left-handed: x right, y up, z forward. Euler angles are in degrees as
// (x pitch, y yaw, z roll) and compose as yaw * pitch * roll, so roll is applied first.
// Reading Euler angles gives each in [0, 360) with the pitch solved within -90..90 before
// wrapping: an upside-down bike reads roll about 180 rather than pitch 180.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// Rotation from Euler angles in degrees (pitch, yaw, roll), composed yaw * pitch * roll.
Quat QuatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation (see the header note).
Vec3 EulerFromQuat(const Quat& q);
// Rotation of `degrees` about `axis` (need not be unit length; a zero axis gives identity).
Quat AngleAxis(float degrees, const Vec3& axis);
// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);
// The signed shorter turn from angle `from` to angle `to`, in degrees, in (-180, 180].
float DeltaDegrees(float from, float to);
// `from` blended towards `to` the shorter way round, with `t` limited to 0..1; the result is not
// wrapped, so a heading blended every frame moves on smoothly past 0 and 360.
float LerpDegrees(float from, float to, float t);
// The rotation that looks the same way as `q` with no roll: its right axis horizontal, so a view
// posed with it keeps the horizon level. One looking (almost) straight up or down, which has no
// heading to keep level, is returned as it is.
Quat WithoutRoll(const Quat& q);

inline Vec3 Forward() {
  return {0.0f, 0.0f, 1.0f};
}
inline Vec3 Up() {
  return {0.0f, 1.0f, 0.0f};
}
inline Vec3 Right() {
  return {1.0f, 0.0f, 0.0f};
}

}  // namespace engine
