/*
 * Checks and stores a triangle mesh, then builds one of two Bullet shapes from it: a convex hull
 * when onBody is set, otherwise the triangles themselves. SetMesh checks every index before it
 * stores anything, so BuildShape can look up vertices without checking again. The scale is
 * multiplied into the points, and the stored mesh stays unscaled.
 */
#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <btBulletDynamicsCommon.h>

#include <string>

#include "engine/core/log.h"
#include "engine/physics/bullet_math.h"

namespace engine {

namespace {

// Owns the triangle data that Bullet's mesh shape only points at. The holder is the first
// base so that the mesh exists before the shape that indexes it is built.
struct TriangleMeshHolder {
  std::unique_ptr<btTriangleMesh> mesh;
};

// Bases are destroyed in reverse order, so the shape goes before the triangles it points at.
class OwnedTriangleMeshShape : private TriangleMeshHolder, public btBvhTriangleMeshShape {
 public:
  // Here mesh is the holder's member, already filled; m is empty by then.
  explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> m)
      : TriangleMeshHolder{std::move(m)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

}  // namespace

bool MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles) {
  std::string where = gameObject() ? gameObject()->Path() : std::string("(unattached)");
  if (triangles.size() % 3 != 0) {
    Log::Error("mesh collider '" + where + "': triangle index count " +
               std::to_string(triangles.size()) + " is not a multiple of 3");
    return false;
  }
  for (uint32_t index : triangles) {
    // With 4 vertices, index 3 is the last one accepted.
    if (index >= vertices.size()) {
      Log::Error("mesh collider '" + where + "': triangle index " + std::to_string(index) +
                 " is out of range of " + std::to_string(vertices.size()) + " vertices");
      return false;
    }
  }
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ShapeChanged();
  return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3& scale, bool onBody) const {
  if (triangles_.empty()) return nullptr;
  if (onBody) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box update, which recalcLocalAabb then does once for all
    // the points.
    for (const Vec3& v : vertices_) hull->addPoint(ToBt(v * scale), false);
    hull->recalcLocalAabb();
    return hull;
  }
  auto mesh = std::make_unique<btTriangleMesh>();
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3)
    mesh->addTriangle(ToBt(vertices_[triangles_[i]] * scale),
                      ToBt(vertices_[triangles_[i + 1]] * scale),
                      ToBt(vertices_[triangles_[i + 2]] * scale));
  return std::make_unique<OwnedTriangleMeshShape>(std::move(mesh));
}

}  // namespace engine
