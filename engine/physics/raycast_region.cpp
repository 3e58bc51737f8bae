/*
 * Collects the ray candidates of a box once, in the constructor, and answers later queries from
 * that snapshot. Raycast uses the snapshot when both ends of the ray lie in the box and otherwise
 * asks the physics world; OnlyBoxIn compares bounds and casts nothing. Without an active scene the
 * world pointer stays null and both queries return false.
 */
#include "engine/physics/raycast_region.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_caster.h"

namespace engine {

RaycastRegion::RaycastRegion(const Vec3& min, const Vec3& max, uint32_t layerMask)
    : min_(min), max_(max), layerMask_(layerMask) {
  Scene* scene = ActiveScene();
  if (!scene) return;
  world_ = &scene->System<PhysicsWorld>();
  candidates_ = world_->RayCandidatesIn(min, max);
}

// Defined here because destroying the candidate vector needs the full RayCandidate type, which the
// header only declares.
RaycastRegion::~RaycastRegion() = default;

bool RaycastRegion::Holds(const Vec3& p) const {
  return p.x >= min_.x && p.y >= min_.y && p.z >= min_.z && p.x <= max_.x && p.y <= max_.y &&
         p.z <= max_.z;
}

bool RaycastRegion::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit,
                            float maxDistance) const {
  if (!world_) return false;
  // Also the divisor below, so a zero direction must fail the test first; it then takes the
  // whole-world path, as an infinite distance does.
  const float length = glm::length(direction);
  // A box is convex: a ray that starts and ends in it stays in it.
  const bool inside = length > 1e-9f && std::isfinite(maxDistance) && Holds(origin) &&
                      Holds(origin + direction / length * maxDistance);
  if (!inside) return world_->Raycast(origin, direction, maxDistance, layerMask_, hit);
  return world_->RaycastAmong(candidates_, origin, direction, maxDistance, layerMask_, hit);
}

bool RaycastRegion::OnlyBoxIn(const Vec3& min, const Vec3& max, const Collider* collider) const {
  if (!world_ || !collider || !Holds(min) || !Holds(max)) return false;
  bool found = false;
  for (const RayCandidate& c : candidates_) {
    if (c.max.x() < min.x || c.max.y() < min.y || c.max.z() < min.z || c.min.x() > max.x ||
        c.min.y() > max.y || c.min.z() > max.z)
      continue;
    // A candidate that is a body's compound has no collider set, so it fails this comparison and
    // the answer is false.
    if (c.collider != collider ||
        c.object->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
      return false;
    found = true;
  }
  return found;
}

}  // namespace engine
