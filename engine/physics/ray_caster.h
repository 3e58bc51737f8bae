// RayCaster: the physics world's ray query. Candidates come from Bullet's broadphase; boxes,
// spheres and capsules are then intersected exactly (Bullet's iterative convex cast is off by
// millimetres on large boxes, which a wheel's suspension would feel as jitter), other shapes
// through Bullet's own single-object ray test. Internal to the physics module.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;

class RayCaster {
 public:
  struct Result {
    Collider* collider = nullptr;
    float fraction = 1.0f;  // of the ray's length
    Vec3 normal{0.0f, 1.0f, 0.0f};
  };

  RayCaster(btCollisionWorld& world, uint32_t layerMask, const Rigidbody* ignore)
      : world_(world), layerMask_(layerMask), ignore_(ignore) {}

  // The nearest accepted hit between `from` and `to`.
  Result Cast(const btVector3& from, const btVector3& to) const;

 private:
  bool AcceptsObject(const btCollisionObject* o) const;
  bool AcceptsCollider(const Collider* c) const;
  void TestShape(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& t,
                 Collider* c, const btVector3& from, const btVector3& to, Result& best) const;

  btCollisionWorld& world_;
  uint32_t layerMask_;
  const Rigidbody* ignore_;
};

}  // namespace engine
