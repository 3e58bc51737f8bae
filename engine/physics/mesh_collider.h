// MeshCollider: a triangle mesh, for ramps and terrain pieces.
//
// On a static collider the triangles are used as they are (no volume, either side solid).
// A mesh attached to a Rigidbody uses the convex hull of its vertices instead, since moving
// bodies need a closed convex shape. A mesh without a single whole triangle takes no part
// in the world.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  // Vertices in the object's local frame; three indices per triangle. Indices out of range
  // and an index count not divisible by three are refused with a logged error naming the
  // object, and leave the previous mesh in place.
  bool SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }

  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool onBody) const override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> triangles_;
};

}  // namespace engine
