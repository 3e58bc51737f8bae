// PieceShape: the plain geometry the editor reasons with, from a level's pieces and volumes.
//
// Everything here works in the ground plane and by yaw alone (no shipped piece or volume is
// pitched or rolled): a piece's footprint is a turned rectangle, its ride surface a height or,
// for a ramp, a rising slope. The document picks and snaps with it; the checks test reach and
// overlap with it.
#pragma once

#include "content/levels/level_data.h"
#include "engine/core/math.h"

namespace content {

// The world offset of a point `local` metres in a frame turned `yawDegrees` about the vertical
// (+z ahead of a yaw of 0, +x to its right), as the builder turns pieces.
engine::Vec3 Yawed(const engine::Vec3& local, float yawDegrees);
// The reverse: a world offset into the turned frame.
engine::Vec3 Unyawed(const engine::Vec3& world, float yawDegrees);

struct Footprint {
  engine::Vec2 centre{0.0f};
  engine::Vec2 along{0.0f, 1.0f};   // the local +z in the ground plane
  engine::Vec2 across{1.0f, 0.0f};  // the local +x
  engine::Vec2 half{0.5f};          // half width (x), half length (z)

  // Whether the ground point lies within the footprint grown by `margin` on every side.
  bool Contains(engine::Vec2 point, float margin = 0.0f) const;
  // Whether two footprints overlap or come within `margin` of each other.
  bool Touches(const Footprint& other, float margin = 0.0f) const;
  // The footprint's bounds on the ground: min x, min z, max x, max z.
  engine::Vec4 Bounds() const;
};

class PieceShape {
 public:
  static Footprint Of(const LevelData::Piece& piece);
  static Footprint Of(const LevelData::Volume& volume);
  static float Top(const LevelData::Piece& piece) {
    return piece.pose.position.y + piece.size.y * 0.5f;
  }
  static float Bottom(const LevelData::Piece& piece) {
    return piece.pose.position.y - piece.size.y * 0.5f;
  }
  // The height of the piece's upper face over a ground point inside its footprint: a ramp's
  // slope rises from its back (-z) to its front (+z).
  static float SurfaceAt(const LevelData::Piece& piece, engine::Vec2 point);
  // Whether a world point lies inside the solid of the piece (for a ramp, under its slope).
  static bool Contains(const LevelData::Piece& piece, const engine::Vec3& point);
};

inline engine::Vec2 Ground(const engine::Vec3& v) {
  return {v.x, v.z};
}

}  // namespace content
