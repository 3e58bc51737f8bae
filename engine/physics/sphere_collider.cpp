/*
 * Keeps a sphere's radius finite and no smaller than kMinRadius, and builds the Bullet shape from
 * it at the object's scale.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {

namespace {
constexpr float kMinRadius = 0.001f;
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::isfinite(radius) ? std::max(std::fabs(radius), kMinRadius) : kMinRadius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale, bool) const {
  Vec3 s = glm::abs(scale);
  float largest = std::max(s.x, std::max(s.y, s.z));
  // Floored again after scaling, because a zero scale would otherwise collapse the sphere.
  return std::make_unique<btSphereShape>(std::max(radius_ * largest, kMinRadius));
}

}  // namespace engine
