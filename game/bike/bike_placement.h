// BikePlacement: puts a bike back on the course after a fall, a reset or a resume from a
// checkpoint: standing on its wheels on the ground under a spot of the course (a reset point, a
// gate, the start, all laid on the road's centre line), level, facing the course's way there, at
// rest, with any trick given up and the rider back on it.
//
// The pose the bike had before (on its back, half way through a flip, tumbling into a fall zone)
// has no say in the new one, and nothing left over from it (its speed and spin, a force, the
// upright hold's pending turn) moves the bike once it stands there.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Transform;
}  // namespace engine

class BikeControl;

class BikePlacement {
 public:
  // How far below the spot the ground is looked for: a gate's or reset point's middle stands
  // a few metres above the road, a saved snapshot one metre above where the bike was.
  static constexpr float kGroundSearchMetres = 10.0f;

  BikePlacement() = delete;

  // `heading` is the yaw in degrees the bike faces.
  static void PutOnCourse(BikeControl& bike, engine::Vec3 spot, float heading);
  // Where the bike's root stands, upright, over `spot`: on the first solid surface below it
  // that is not the bike or its rider, its suspension fully out; `spot` itself when no ground
  // lies within kGroundSearchMetres below it.
  static engine::Vec3 StandingPosition(const BikeControl& bike, engine::Vec3 spot);

 private:
  // Height of the root above the ground under the wheels with the suspension fully out.
  static float RideHeight(const BikeControl& bike);
  static bool PartOfTheBike(const BikeControl& bike, const engine::Transform* what);
};
