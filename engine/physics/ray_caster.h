// RayCaster: the physics world's ray query. Candidates come from Bullet's broadphase; boxes,
// spheres and capsules are then intersected exactly (Bullet's iterative convex cast is off by
// millimetres on large boxes, which a wheel's suspension would feel as jitter), other shapes
// through Bullet's own single-object ray test. Internal to the physics module.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;

// A broadphase object gathered ahead of the rays that may meet it, with its bounds.
struct RayCandidate {
  const btCollisionObject* object;
  btVector3 min, max;
  // A collider's own object (not a body's compound): the collider and its inverse pose, worked
  // out once for all the rays.
  Collider* collider = nullptr;
  btTransform inverse;
};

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
  // The same among `candidates` only: for a ray that cannot meet anything else (one inside a
  // box that every other object's bounds stay out of). Each is tested when the ray crosses its
  // bounds.
  Result CastAmong(const std::vector<RayCandidate>& candidates, const btVector3& from,
                   const btVector3& to) const;
  // The objects whose bounds meet the box that a ray could hit (triggers and the ignored body
  // are left out), in the broadphase's order.
  std::vector<RayCandidate> Gather(const btVector3& min, const btVector3& max) const;

 private:
  void TestObject(const btCollisionObject* o, const btVector3& from, const btVector3& to,
                  Result& best) const;
  bool AcceptsObject(const btCollisionObject* o) const;
  bool AcceptsCollider(const Collider* c) const;
  void TestShape(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& t,
                 Collider* c, const btVector3& from, const btVector3& to, Result& best) const {
    TestShape(o, shape, t, t.inverse(), c, from, to, best);
  }
  void TestShape(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& t,
                 const btTransform& inverse, Collider* c, const btVector3& from,
                 const btVector3& to, Result& best) const;

  btCollisionWorld& world_;
  uint32_t layerMask_;
  const Rigidbody* ignore_;
};

}  // namespace engine
