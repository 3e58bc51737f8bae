#include "engine/anim/two_bone_ik.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/transform.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-5f;

// Shortest rotation turning direction `from` onto direction `to` (neither needs unit length).
Quat RotationBetween(const Vec3& from, const Vec3& to) {
  return glm::rotation(glm::normalize(from), glm::normalize(to));
}

// A unit vector at right angles to `axis`, leaning towards `hint` when it can.
Vec3 PerpendicularTowards(const Vec3& axis, const Vec3& hint) {
  Vec3 p = hint - axis * glm::dot(hint, axis);
  if (glm::length(p) > kTiny) return glm::normalize(p);
  // The elbow lies on the line to the target: any bend direction will do, pick a stable one.
  Vec3 other = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  return glm::normalize(glm::cross(glm::cross(axis, other), axis));
}

}  // namespace

void SolveTwoBoneIK(Transform& upper, Transform& lower, const Transform& end, const Vec3& target) {
  const Vec3 a = upper.position();
  const Vec3 b = lower.position();
  const Vec3 c = end.position();
  const float upperLength = glm::length(b - a);
  const float lowerLength = glm::length(c - b);
  if (upperLength < kTiny || lowerLength < kTiny) return;

  Vec3 toTarget = target - a;
  float reach = glm::length(toTarget);
  Vec3 direction = reach > kTiny ? toTarget / reach : glm::normalize(c - a);
  const float longest = upperLength + lowerLength;
  const float shortest = std::abs(upperLength - lowerLength);
  reach = std::clamp(reach, shortest + kTiny, longest - kTiny);

  // Law of cosines: the angle at the shoulder between the target line and the upper bone.
  float cosShoulder = (upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                      (2.0f * upperLength * reach);
  cosShoulder = std::clamp(cosShoulder, -1.0f, 1.0f);
  const float sinShoulder = std::sqrt(1.0f - cosShoulder * cosShoulder);
  const Vec3 bend = PerpendicularTowards(direction, b - a);
  const Vec3 newElbow = a + (direction * cosShoulder + bend * sinShoulder) * upperLength;
  const Vec3 newEnd = a + direction * reach;

  upper.SetRotation(RotationBetween(b - a, newElbow - a) * upper.rotation());
  // The upper bone carried the lower one along; aim the lower bone from where it is now.
  const Vec3 elbow = lower.position();
  const Vec3 endNow = end.position();
  if (glm::length(endNow - elbow) < kTiny || glm::length(newEnd - elbow) < kTiny) return;
  lower.SetRotation(RotationBetween(endNow - elbow, newEnd - elbow) * lower.rotation());
}

}  // namespace engine
