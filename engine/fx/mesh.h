// Mesh: triangles made in code for the renderer (and for anything that needs a shape's
// surface, such as placing a blob shadow on a ramp). Vertices carry a colour so that one
// compound mesh (a bike frame with its tank and seat) draws in a single call.
//
// Meshes are immutable once built and shared through std::shared_ptr<const Mesh>; every mesh
// has a process-unique id that the renderer uses to find its uploaded buffers.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
  Vec4 color{1.0f};
};

struct MeshHit {
  float distance = 0.0f;
  Vec3 normal{0.0f, 1.0f, 0.0f};
};

class Mesh {
 public:
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  uint64_t id() const { return id_; }
  Vec3 boundsMin() const { return boundsMin_; }
  Vec3 boundsMax() const { return boundsMax_; }

  // Nearest triangle, from either side, hit by the ray origin + t * dir with 0 <= t <=
  // maxDistance; distances are in lengths of `dir`, so a ray moved into the mesh's space by an
  // affine matrix keeps its world distances. The normal faces the ray's origin.
  std::optional<MeshHit> Raycast(const Vec3& origin, const Vec3& dir, float maxDistance) const;

 private:
  bool RayMayHitBounds(const Vec3& origin, const Vec3& dir, float maxDistance) const;

  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  Vec3 boundsMin_{0.0f};
  Vec3 boundsMax_{0.0f};
  uint64_t id_;
};

}  // namespace engine
