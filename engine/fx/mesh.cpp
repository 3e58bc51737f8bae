/*
 * Checks and bounds a triangle list once at construction, then answers ray casts against it.
 * Raycast relies on both results: the bounds reject most misses cheaply, and the checked indices
 * are used without further tests.
 */
#include "engine/fx/mesh.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Atomic, so meshes built on different threads still get different ids.
std::atomic<uint64_t> g_nextMeshId{1};

// Möller–Trumbore; returns the distance along the ray or a negative number.
float RayTriangle(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 e1 = b - a, e2 = c - a;
  const Vec3 p = glm::cross(d, e2);
  const float det = glm::dot(e1, p);
  // The ray runs parallel to the triangle, or the triangle has no area. The sign of det is not
  // tested, so both sides count.
  if (std::abs(det) < 1e-9f) return -1.0f;
  const float inv = 1.0f / det;
  const Vec3 t = o - a;
  const float u = glm::dot(t, p) * inv;
  if (u < 0.0f || u > 1.0f) return -1.0f;
  const Vec3 q = glm::cross(t, e1);
  const float v = glm::dot(d, q) * inv;
  if (v < 0.0f || u + v > 1.0f) return -1.0f;
  // Negative when the triangle lies behind the origin; Raycast drops those.
  return glm::dot(e2, q) * inv;
}

}  // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(g_nextMeshId++) {
  if (indices_.size() % 3 != 0)
    throw std::invalid_argument("mesh index count " + std::to_string(indices_.size()) +
                                " is not a multiple of 3");
  for (uint32_t i : indices_)
    if (i >= vertices_.size())
      throw std::invalid_argument("mesh index " + std::to_string(i) + " is out of range (" +
                                  std::to_string(vertices_.size()) + " vertices)");
  if (vertices_.empty()) return;
  boundsMin_ = boundsMax_ = vertices_.front().position;
  for (const MeshVertex& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

bool Mesh::RayMayHitBounds(const Vec3& origin, const Vec3& dir, float maxDistance) const {
  float tNear = 0.0f, tFar = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces can't be divided through; it passes only if it starts
    // between them.
    if (std::abs(dir[axis]) < 1e-12f) {
      if (origin[axis] < boundsMin_[axis] || origin[axis] > boundsMax_[axis]) return false;
      continue;
    }
    float t0 = (boundsMin_[axis] - origin[axis]) / dir[axis];
    float t1 = (boundsMax_[axis] - origin[axis]) / dir[axis];
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    // The slack keeps flat meshes hittable: a plane's two faces coincide, so tNear equals tFar up
    // to rounding.
    if (tNear > tFar + 1e-6f) return false;
  }
  return true;
}

std::optional<MeshHit> Mesh::Raycast(const Vec3& origin, const Vec3& dir, float maxDistance) const {
  if (indices_.empty() || !RayMayHitBounds(origin, dir, maxDistance)) return std::nullopt;
  std::optional<MeshHit> best;
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const Vec3& a = vertices_[indices_[i]].position;
    const Vec3& b = vertices_[indices_[i + 1]].position;
    const Vec3& c = vertices_[indices_[i + 2]].position;
    const float t = RayTriangle(origin, dir, a, b, c);
    // On equal distances the earlier triangle stays.
    if (t < 0.0f || t > maxDistance || (best && t >= best->distance)) continue;
    // Taken from the corners, not from the vertex normals, so it is flat across the triangle.
    Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    if (glm::dot(n, dir) > 0.0f) n = -n;  // the side the ray came from
    best = MeshHit{t, n};
  }
  return best;
}

}  // namespace engine
