// MeshBuilder: the shapes the game is made of, built in code, and compounds of them.
//
// Every primitive is centred on its bounds unless noted, y up, z forward. Prefer unit shapes
// scaled by the object's transform: pieces that share a mesh are drawn together in one
// instanced call, so a level of a few hundred boxes and ramps costs a handful of draw calls.
// The primitives are cached by their parameters for as long as someone holds them.
//
// Triangles wind so that cross(b - a, c - a) points out of the surface, matching the normals.
#pragma once

#include <memory>
#include <vector>

#include "engine/fx/mesh.h"

namespace engine {

using MeshPtr = std::shared_ptr<const Mesh>;

class MeshBuilder {
 public:
  // A box of the given edge lengths.
  static MeshPtr Box(const Vec3& size = Vec3(1.0f));
  // A ramp: a rectangular base of size.x by size.z whose top rises from the base's height at
  // the back (-z) to size.y at the front (+z), with a vertical face at the front.
  static MeshPtr Wedge(const Vec3& size = Vec3(1.0f));
  // Axis along y.
  static MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
  static MeshPtr Sphere(float radius = 0.5f, int rings = 12, int segments = 24);
  // Axis along y; `height` is the full length including the two caps.
  static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16);
  // A flat square facing up at y = 0; its texture coordinates repeat once per `uvTile` metres.
  static MeshPtr Plane(float width = 10.0f, float depth = 10.0f, float uvTile = 0.0f);

  // Compounds: add parts placed by a local matrix and tinted, then Build() one mesh.
  MeshBuilder& Add(const Mesh& part, const Mat4& placement, const Vec4& color = Vec4(1.0f));
  MeshBuilder& Add(const MeshPtr& part, const Mat4& placement, const Vec4& color = Vec4(1.0f));
  MeshPtr Build() const;
  bool empty() const { return indices_.empty(); }

  // Placement of a part: translate, then Euler rotate (degrees), then scale.
  static Mat4 Place(const Vec3& position, const Vec3& eulerDegrees = Vec3(0.0f),
                    const Vec3& scale = Vec3(1.0f));

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
