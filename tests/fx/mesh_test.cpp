// Shapes made in code: outward winding that matches the normals, sizes, closed surfaces,
// compounds, and ray casts onto them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/fx/compound_shapes.h"
#include "engine/fx/mesh_builder.h"

using namespace engine;

namespace {

// Checks meshes from MeshBuilder and CompoundShapes through their vertices, indices, bounds and
// ray casts. Shapes() gives the two general tests one list: each entry is checked for winding, and
// those with a size, save the wheel, for extent and closure too. A zero size means that none is
// given. The later tests make their own meshes to check the wedge's slope, hits and misses of
// rays, placed and mirrored parts, and the reuse of equal shapes.
struct Shape {
  const char* name;
  MeshPtr mesh;
  Vec3 size;
};

// Sizes are full extents: a cylinder of radius 0.5 and height 2 spans 1, 2, 1, and the capsule's
// height of 3 includes its round ends.
std::vector<Shape> Shapes() {
  return {
      {"box", MeshBuilder::Box({2, 3, 4}), {2, 3, 4}},
      {"wedge", MeshBuilder::Wedge({2, 1, 4}), {2, 1, 4}},
      {"cylinder", MeshBuilder::Cylinder(0.5f, 2.0f, 12), {1, 2, 1}},
      {"sphere", MeshBuilder::Sphere(1.0f, 8, 12), {2, 2, 2}},
      {"capsule", MeshBuilder::Capsule(0.5f, 3.0f, 12), {1, 3, 1}},
      {"bike frame", CompoundShapes::BikeFrame(Vec4(1)), {0, 0, 0}},
      {"wheel", CompoundShapes::BikeWheel(0.33f, 0.16f), {0.16f * 1.4f, 0.66f, 0.66f}},
      {"rider", CompoundShapes::Rider(Vec4(1), Vec4(1)), {0, 0, 0}},
  };
}

TEST(MeshTest, TrianglesFaceOutwardAlongTheirNormals) {
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(s.name);
    const auto& v = s.mesh->vertices();
    const auto& idx = s.mesh->indices();
    ASSERT_GT(s.mesh->triangleCount(), 0);
    int against = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
      // For corners a, b, c the cross product of b - a and c - a points to the side from which
      // they run counter-clockwise. Its dot product with the summed normals is positive when the
      // two agree; a triangle without area gives zero and counts as against.
      const Vec3 face = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                   v[idx[i + 2]].position - v[idx[i]].position);
      const Vec3 normals = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
      if (glm::dot(face, normals) <= 0.0f) ++against;
    }
    EXPECT_EQ(against, 0);
    for (const MeshVertex& vert : v) EXPECT_NEAR(glm::length(vert.normal), 1.0f, 1e-3f);
  }
}

TEST(MeshTest, ConvexPrimitivesAreClosedAndSizedAsAsked) {
  for (const Shape& s : Shapes()) {
    if (s.size == Vec3(0) || std::string(s.name) == "wheel") continue;
    SCOPED_TRACE(s.name);
    const Vec3 extent = s.mesh->boundsMax() - s.mesh->boundsMin();
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(extent[a], s.size[a], 1e-3f);
    // Centred on its bounds.
    const Vec3 mid = (s.mesh->boundsMax() + s.mesh->boundsMin()) * 0.5f;
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(mid[a], 0.0f, 1e-3f);
    // Closed: every edge (by position) is shared by exactly two triangles, in opposite
    // directions, so no face is missing or doubled.
    const auto& v = s.mesh->vertices();
    const auto& idx = s.mesh->indices();
    // Faces that meet at a corner may each store it with their own normal, so edges are matched by
    // position, not by index. Rounding to a ten-thousandth of a unit evens out small float
    // differences.
    auto key = [&](uint32_t i) {
      const Vec3 p = glm::round(v[i].position * 1e4f);
      return std::tuple(p.x, p.y, p.z);
    };
    std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int>
        edges;
    for (size_t i = 0; i < idx.size(); i += 3)
      for (int e = 0; e < 3; ++e) ++edges[{key(idx[i + e]), key(idx[i + (e + 1) % 3])}];
    int open = 0;
    for (const auto& [edge, count] : edges) {
      const auto reverse = edges.find({edge.second, edge.first});
      // A missing face leaves an edge without its reverse; a doubled or flipped one brings some
      // count to 2.
      if (count != 1 || reverse == edges.end() || reverse->second != 1) ++open;
    }
    EXPECT_EQ(open, 0);
  }
}

TEST(MeshTest, WedgeRisesTowardsTheFront) {
  const MeshPtr ramp = MeshBuilder::Wedge({2, 1, 4});
  // Straight down onto the slope: lowest at the back, full height at the front.
  auto heightAt = [&](float z) {
    // The ray starts at y = 5, so the height is 5 less the distance. A miss gives -99, which is
    // near none of the expected heights.
    auto hit = ramp->Raycast({0, 5, z}, {0, -1, 0}, 10);
    return hit ? 5.0f - hit->distance : -99.0f;
  };
  // The wedge is centred, with y from -0.5 to 0.5 and z from -2 to 2, so it climbs a quarter unit
  // per unit of z: at z = 1 the height is -0.5 + 3 / 4 = 0.25.
  for (float z : {-1.9f, -1.0f, 0.0f, 1.0f, 1.9f})
    EXPECT_NEAR(heightAt(z), -0.5f + (z + 2.0f) / 4.0f, 1e-3f) << "z " << z;
  auto slope = ramp->Raycast({0, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(slope);
  // A climb of 1 over 4 gives the normal (0, 4, -1) / sqrt(17), about 0.97 in y and -0.24 in z.
  EXPECT_GT(slope->normal.y, 0.9f);
  EXPECT_LT(slope->normal.z, -0.2f);  // faces the bike coming from behind
}

TEST(MeshTest, RaycastFindsTheNearestSurfaceWithinReach) {
  const MeshPtr box = MeshBuilder::Box({2, 2, 2});
  auto hit = box->Raycast({0, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
  EXPECT_FALSE(box->Raycast({0, 5, 0}, {0, -1, 0}, 3.9f));  // too short
  EXPECT_FALSE(box->Raycast({3, 5, 0}, {0, -1, 0}, 10));    // beside it
  EXPECT_FALSE(box->Raycast({0, 5, 0}, {0, 1, 0}, 10));     // pointing away
  // From inside, the far wall is hit and its normal faces the origin.
  auto inside = box->Raycast({0, 0, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(inside);
  EXPECT_NEAR(inside->distance, 1.0f, 1e-4f);
  EXPECT_NEAR(inside->normal.y, 1.0f, 1e-4f);
}

TEST(MeshTest, CompoundsPlaceTintAndMirrorTheirParts) {
  MeshBuilder b;
  b.Add(MeshBuilder::Box(), MeshBuilder::Place({10, 0, 0}, {0, 90, 0}, {2, 1, 1}), {1, 0, 0, 1});
  // Scaling one axis by -1 turns every triangle inside out, so the builder has to restore the
  // winding; the loop at the end checks that it did.
  b.Add(MeshBuilder::Box(), glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)), {0, 0, 1, 1});
  const MeshPtr m = b.Build();
  // Each box brings 24 vertices, four to a face, and 36 indices, so the second part starts at
  // vertex 24 and index 36.
  ASSERT_EQ(m->vertices().size(), 48u);
  // Yawed 90 degrees: the 2 m long x edge now lies along z.
  EXPECT_NEAR(m->boundsMin().z, -1.0f, 1e-4f);
  // The 1 m depth now lies along x, reaching half a metre past the centre at 10.
  EXPECT_NEAR(m->boundsMax().x, 10.5f, 1e-4f);
  EXPECT_EQ(m->vertices()[0].color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(m->vertices()[24].color, Vec4(0, 0, 1, 1));
  // The mirrored part still winds outward.
  const auto& v = m->vertices();
  const auto& idx = m->indices();
  for (size_t i = 36; i < idx.size(); i += 3) {
    const Vec3 face = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                 v[idx[i + 2]].position - v[idx[i]].position);
    EXPECT_GT(glm::dot(face, v[idx[i]].normal), 0.0f);
  }
}

TEST(MeshTest, SameShapeIsSharedAndBadIndicesAreRefused) {
  // Pointers are compared here, so equality means the very same mesh and not an equal copy.
  EXPECT_EQ(MeshBuilder::Box(), MeshBuilder::Box());
  EXPECT_NE(MeshBuilder::Box(), MeshBuilder::Box({1, 2, 1}));
  EXPECT_NE(MeshBuilder::Box()->id(), MeshBuilder::Wedge()->id());
  // With one vertex only index 0 exists, so the 1 is out of range; the list after it is no
  // multiple of three.
  EXPECT_THROW(Mesh({MeshVertex{}}, {0, 0, 1}), std::invalid_argument);
  EXPECT_THROW(Mesh({MeshVertex{}}, {0, 0}), std::invalid_argument);
}

}  // namespace
