/*
 * Reads the track around a rider by ray casts alone. ClearDistance first asks WallDistance for a
 * limit, then walks ground probes outward with GroundAt until the ground ends, rises too steeply
 * or the wall is reached. SideRoom uses the same probe sideways, while DepthBelow is a single
 * downward ray.
 */
#include "content/driver/course_scan.h"

#include <algorithm>

#include "engine/physics/raycast_hit.h"

using engine::Vec3;

// With the default settings the ray starts 6 m above referenceY and is 11 m long, so ground more
// than 5 m below it counts as none.
std::optional<float> CourseScan::GroundAt(Vec3 point, float referenceY) const {
  Vec3 from(point.x, referenceY + settings_.above, point.z);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, Vec3(0.0f, -1.0f, 0.0f), &hit,
                                settings_.above + settings_.below, layerMask_))
    return std::nullopt;
  return hit.point.y;
}

float CourseScan::DepthBelow(Vec3 point, float maxDepth) const {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(point, Vec3(0.0f, -1.0f, 0.0f), &hit, maxDepth, layerMask_))
    return maxDepth;
  return hit.distance;
}

float CourseScan::WallDistance(Vec3 origin, Vec3 heading, float maxDistance) const {
  engine::RaycastHit hit;
  Vec3 from = origin + Vec3(0.0f, settings_.wallHeight, 0.0f) + heading * 1.5f;
  if (!engine::Physics::Raycast(from, heading, &hit, maxDistance, layerMask_)) return maxDistance;
  // Ramps face the rider too; only faces steeper than the steepest ridable ramp stop him.
  if (hit.normal.y > 0.6f) return maxDistance;
  // The ray starts 1.5 m ahead of the origin, so that offset is added back.
  return hit.distance + 1.5f;
}

float CourseScan::ClearDistance(Vec3 origin, Vec3 heading, float maxDistance,
                                float firstProbe) const {
  heading.y = 0.0f;
  if (glm::length(heading) < 1e-4f) return 0.0f;
  heading = glm::normalize(heading);
  const float wall = WallDistance(origin, heading, maxDistance);
  // Each probe looks around the height of the one before, so a long ramp is followed up.
  float lastHeight = origin.y;
  for (float s = firstProbe; s <= maxDistance; s += settings_.sampleStep) {
    if (s >= wall) return wall;
    std::optional<float> ground = GroundAt(origin + heading * s, lastHeight);
    // The edge lies somewhere between two probes, so the middle is taken: a first miss at 10 m
    // gives 8.75 m.
    if (!ground) return std::max(0.0f, s - settings_.sampleStep * 0.5f);
    if (*ground - lastHeight > settings_.steepestStep) return s - settings_.sampleStep;
    lastHeight = *ground;
  }
  // The wall ray can report up to 1.5 m beyond maxDistance, hence the cap.
  return std::min(wall, maxDistance);
}

float CourseScan::SideRoom(Vec3 point, Vec3 side, float maxDistance) const {
  constexpr float kStep = 0.5f;
  for (float s = kStep; s <= maxDistance; s += kStep)
    if (!GroundAt(point + side * s, point.y)) return s - kStep;
  return maxDistance;
}
