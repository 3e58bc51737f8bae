/*
 * Assembles the bike frame, wheel and rider from primitives one unit across, each stretched,
 * turned and moved into place by a matrix and merged into one mesh. Because the primitives measure
 * 1, a part's scale reads directly as its size in the finished mesh. Rods get their matrix from
 * two end points through Beam, other parts from MeshBuilder::Place. Every call builds a new mesh
 * with its own id, so a caller that wants to share one keeps the pointer.
 */
#include "engine/fx/compound_shapes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

namespace {

const Vec4 kSteel(0.55f, 0.56f, 0.6f, 1.0f);
const Vec4 kBlack(0.08f, 0.08f, 0.09f, 1.0f);
const Vec4 kRubber(0.1f, 0.1f, 0.1f, 1.0f);
const Vec4 kSkin(0.86f, 0.67f, 0.52f, 1.0f);

// Stretches a unit cylinder between two points: scale y to the length, turn it, then move its
// centre to the midpoint. The points must differ, as the direction is divided by the length. The
// handlebar, x from -0.36 to 0.36, gets length 0.72 and centre x = 0.
Mat4 Beam(const Vec3& from, const Vec3& to, float thickness) {
  const Vec3 d = to - from;
  const float len = glm::length(d);
  // The unit cylinder's axis is y: turn it onto the beam's direction.
  const Quat turn = glm::rotation(Vec3(0, 1, 0), d / len);
  return glm::translate(Mat4(1.0f), (from + to) * 0.5f) * glm::mat4_cast(turn) *
         glm::scale(Mat4(1.0f), Vec3(thickness, len, thickness));
}

}  // namespace

MeshPtr CompoundShapes::BikeFrame(const Vec4& paint) {
  const MeshPtr box = MeshBuilder::Box();
  const MeshPtr rod = MeshBuilder::Cylinder(0.5f, 1.0f, 12);
  const float rear = -kWheelBase / 2, front = kWheelBase / 2;
  MeshBuilder b;
  b.Add(box, MeshBuilder::Place({0, 0.22f, 0.05f}, {}, {0.26f, 0.28f, 0.42f}), kSteel);  // engine
  b.Add(box, MeshBuilder::Place({0, 0.55f, 0.2f}, {-8, 0, 0}, {0.3f, 0.22f, 0.5f}), paint);  // tank
  b.Add(box, MeshBuilder::Place({0, 0.52f, -0.35f}, {4, 0, 0}, {0.26f, 0.09f, 0.55f}), kBlack);
  b.Add(box, MeshBuilder::Place({0, 0.47f, -0.62f}, {10, 0, 0}, {0.22f, 0.08f, 0.35f}), paint);
  b.Add(rod, Beam({0, 0.45f, 0.45f}, {0, 0.22f, -0.2f}, 0.07f), kSteel);    // down tube
  b.Add(rod, Beam({0.1f, 0.0f, rear}, {0.1f, 0.3f, 0.0f}, 0.05f), kSteel);  // swing arm
  b.Add(rod, Beam({-0.1f, 0.0f, rear}, {-0.1f, 0.3f, 0.0f}, 0.05f), kSteel);
  b.Add(rod, Beam({0.09f, 0.0f, front}, {0.09f, 0.78f, front - 0.28f}, 0.05f), kSteel);  // forks
  b.Add(rod, Beam({-0.09f, 0.0f, front}, {-0.09f, 0.78f, front - 0.28f}, 0.05f), kSteel);
  b.Add(rod, Beam({-0.36f, 0.86f, 0.38f}, {0.36f, 0.86f, 0.38f}, 0.04f), kBlack);  // handlebar
  b.Add(box, MeshBuilder::Place({0, 0.72f, 0.5f}, {-20, 0, 0}, {0.26f, 0.18f, 0.08f}), paint);
  b.Add(rod, Beam({0.16f, 0.2f, -0.1f}, {0.2f, 0.34f, -0.8f}, 0.09f), kSteel);   // exhaust
  b.Add(rod, Beam({-0.22f, 0.16f, 0.0f}, {0.22f, 0.16f, 0.0f}, 0.05f), kBlack);  // foot pegs
  b.Add(box, MeshBuilder::Place({0, 0.36f, front + 0.02f}, {30, 0, 0}, {0.14f, 0.03f, 0.4f}),
        paint);  // front mudguard
  return b.Build();
}

MeshPtr CompoundShapes::BikeWheel(float radius, float width) {
  const MeshPtr rod = MeshBuilder::Cylinder(0.5f, 1.0f, 20);
  const Vec3 sideways(0, 0, 90);  // the cylinder's axis onto x
  MeshBuilder b;
  b.Add(rod, MeshBuilder::Place({}, sideways, {radius * 2, width, radius * 2}), kRubber);
  // Each inner disc is wider than the one around it, so its flat faces stand clear instead of
  // coinciding: 0.16, 0.173 and 0.224 at the default width.
  b.Add(rod, MeshBuilder::Place({}, sideways, {radius * 1.3f, width * 1.08f, radius * 1.3f}),
        kSteel);
  b.Add(rod, MeshBuilder::Place({}, sideways, {radius * 0.4f, width * 1.4f, radius * 0.4f}),
        kBlack);
  return b.Build();
}

MeshPtr CompoundShapes::Rider(const Vec4& suit, const Vec4& helmet) {
  const MeshPtr limb = MeshBuilder::Capsule(0.5f, 1.0f, 12);
  const MeshPtr ball = MeshBuilder::Sphere(0.5f, 10, 16);
  const MeshPtr rod = MeshBuilder::Cylinder(0.5f, 1.0f, 12);
  MeshBuilder b;
  // The ball rounds off only the far end, where the next segment of the same limb starts.
  auto limbBetween = [&](const Vec3& from, const Vec3& to, float thickness, const Vec4& c) {
    b.Add(rod, Beam(from, to, thickness), c);
    b.Add(ball, MeshBuilder::Place(to, {}, Vec3(thickness)), c);
  };
  // At radius 0.5 and height 1 the capsule has no straight part, so the torso comes out as an
  // ellipsoid.
  b.Add(limb, MeshBuilder::Place({0, 0.32f, 0.08f}, {25, 0, 0}, {0.36f, 0.62f, 0.26f}), suit);
  b.Add(ball, MeshBuilder::Place({0, 0.76f, 0.3f}, {}, Vec3(0.27f)), helmet);
  for (float side : {-1.0f, 1.0f}) {
    limbBetween({side * 0.17f, 0.52f, 0.18f}, {side * 0.26f, 0.38f, 0.42f}, 0.1f, suit);
    limbBetween({side * 0.26f, 0.38f, 0.42f}, {side * 0.34f, 0.42f, 0.72f}, 0.09f, suit);
    b.Add(ball, MeshBuilder::Place({side * 0.35f, 0.43f, 0.76f}, {}, Vec3(0.09f)), kSkin);
    limbBetween({side * 0.12f, 0.02f, 0.0f}, {side * 0.2f, 0.1f, 0.42f}, 0.14f, suit);
    limbBetween({side * 0.2f, 0.1f, 0.42f}, {side * 0.22f, -0.32f, 0.3f}, 0.12f, suit);
    b.Add(MeshBuilder::Box(),
          MeshBuilder::Place({side * 0.22f, -0.36f, 0.36f}, {}, {0.1f, 0.08f, 0.22f}), kBlack);
  }
  return b.Build();
}

}  // namespace engine
