/*
 * Reduces pieces and volumes to turned rectangles on the ground and answers overlap, height and
 * inside questions about them. Yawed and Unyawed carry points between world and local frames;
 * Turned builds a Footprint from them, and Reach serves both Touches and Bounds. Pitch and roll
 * are ignored throughout.
 */
#include "content/editor/piece_shape.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vec2;
using engine::Vec3;

Vec3 Yawed(const Vec3& local, float yawDegrees) {
  const float yaw = yawDegrees * engine::kDegToRad;
  const float c = std::cos(yaw), s = std::sin(yaw);
  // At a yaw of 90, c is 0 and s is 1, so local (0, 0, 1) becomes (1, 0, 0): ahead turns towards
  // +x.
  return {local.x * c + local.z * s, local.y, -local.x * s + local.z * c};
}

Vec3 Unyawed(const Vec3& world, float yawDegrees) {
  return Yawed(world, -yawDegrees);
}

bool Footprint::Contains(Vec2 point, float margin) const {
  const Vec2 d = point - centre;
  return std::fabs(glm::dot(d, across)) <= half.x + margin &&
         std::fabs(glm::dot(d, along)) <= half.y + margin;
}

namespace {

// Half the footprint's extent along a ground direction.
float Reach(const Footprint& f, Vec2 direction) {
  // A square with halves of 1 turned by 45 degrees reaches about 1.41 along x, not 1.
  return f.half.x * std::fabs(glm::dot(f.across, direction)) +
         f.half.y * std::fabs(glm::dot(f.along, direction));
}

Footprint Turned(const Vec3& position, const Vec3& size, float yaw) {
  Footprint f;
  f.centre = Ground(position);
  f.along = Ground(Yawed({0.0f, 0.0f, 1.0f}, yaw));
  f.across = Ground(Yawed({1.0f, 0.0f, 0.0f}, yaw));
  f.half = Vec2(size.x, size.z) * 0.5f;
  return f;
}

}  // namespace

// Separating axes: two rectangles are apart when one of their four edge directions holds them
// apart.
bool Footprint::Touches(const Footprint& other, float margin) const {
  const Vec2 d = other.centre - centre;
  for (const Vec2 axis : {along, across, other.along, other.across})
    if (std::fabs(glm::dot(d, axis)) > Reach(*this, axis) + Reach(other, axis) + margin)
      return false;
  return true;
}

engine::Vec4 Footprint::Bounds() const {
  const float rx = Reach(*this, {1.0f, 0.0f}), rz = Reach(*this, {0.0f, 1.0f});
  return {centre.x - rx, centre.y - rz, centre.x + rx, centre.y + rz};
}

Footprint PieceShape::Of(const LevelData::Piece& piece) {
  return Turned(piece.pose.position, piece.size, piece.pose.rotation.y);
}

Footprint PieceShape::Of(const LevelData::Volume& volume) {
  return Turned(volume.pose.position, volume.size, volume.pose.rotation.y);
}

float PieceShape::SurfaceAt(const LevelData::Piece& piece, Vec2 point) {
  if (piece.kind != LevelData::PieceKind::Ramp) return Top(piece);
  const Vec3 local =
      Unyawed(Vec3(point.x, 0.0f, point.y) - piece.pose.position, piece.pose.rotation.y);
  // On a ramp 10 long and 4 high, local.z of 2.5 gives 0.75, so 3 above the bottom. Points beyond
  // either end take that end's height.
  const float rise = std::clamp(local.z / piece.size.z + 0.5f, 0.0f, 1.0f);
  return Bottom(piece) + rise * piece.size.y;
}

bool PieceShape::Contains(const LevelData::Piece& piece, const Vec3& point) {
  const Vec3 local = Unyawed(point - piece.pose.position, piece.pose.rotation.y);
  const Vec3 half = piece.size * 0.5f;
  if (std::fabs(local.y) > half.y) return false;
  if (piece.kind == LevelData::PieceKind::Cylinder)
    return (local.x * local.x) / (half.x * half.x) + (local.z * local.z) / (half.z * half.z) <=
           1.0f;
  if (std::fabs(local.x) > half.x || std::fabs(local.z) > half.z) return false;
  // The box test has passed by now; a ramp also needs the point at or under its slope.
  return piece.kind != LevelData::PieceKind::Ramp || point.y <= SurfaceAt(piece, Ground(point));
}

}  // namespace content
