// CompoundShapes: ready-made looks for the bikes and riders, each one mesh built from the
// primitives with per-part colours so that it draws in one call.
//
// Bike frame: origin midway between the wheel axles, z forward; the axles sit at
// z = -kWheelBase / 2 and +kWheelBase / 2 on the origin's height. Wheels are separate meshes
// (they spin): axle along x, centred on the origin. Rider: seated, origin at the seat,
// facing +z, hands forward at handlebar height.
#pragma once

#include "engine/fx/mesh_builder.h"

namespace engine {

class CompoundShapes {
 public:
  static constexpr float kWheelBase = 1.4f;

  static MeshPtr BikeFrame(const Vec4& paint);
  static MeshPtr BikeWheel(float radius = 0.33f, float width = 0.16f);
  static MeshPtr Rider(const Vec4& suit, const Vec4& helmet);
};

}  // namespace engine
