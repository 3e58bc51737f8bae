// CourseScan: what a rider sees of the track around the bike, read with ray casts: the ground
// under a point, and how far the track runs on along a heading before it ends, drops away or
// a wall stands in the way.
//
// The ground is looked for in a band around the rider's own height, so a course far below
// (the base of a raised track, the floor of a gap) reads as no track at all, and ramps up to
// about 35 degrees read as track while steeper faces read as walls.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "engine/physics/physics.h"

class CourseScan {
 public:
  struct Settings {
    float sampleStep = 2.5f;    // metres between ground probes along a heading
    float above = 6.0f;         // probes start this far above the rider's height
    float below = 5.0f;         // and look this far below it
    float steepestStep = 1.8f;  // a rise steeper than this per sample is a wall
    float wallHeight = 0.7f;    // the wall ray runs this far above the bike's origin
  };

  explicit CourseScan(uint32_t layerMask = engine::Physics::kAllLayers) : layerMask_(layerMask) {}
  CourseScan(Settings settings, uint32_t layerMask) : settings_(settings), layerMask_(layerMask) {}

  // Height of the ground under (x, z) of `point` within the band around `referenceY`.
  std::optional<float> GroundAt(engine::Vec3 point, float referenceY) const;
  // Metres from `point` down to the ground, up to `maxDepth` (returned when none is that near).
  // The probe starts at the point itself, so one from just under the bike never meets the bike.
  float DepthBelow(engine::Vec3 point, float maxDepth) const;
  // Metres along the level `heading` (unit, y ignored) from `origin` that stay on the track,
  // up to `maxDistance`. The first probe is `firstProbe` ahead, clear of the bike itself.
  float ClearDistance(engine::Vec3 origin, engine::Vec3 heading, float maxDistance,
                      float firstProbe = 2.5f) const;

  // Metres of track to the side `side` (unit, level) of `point` before the edge, probed every
  // half metre up to `maxDistance` (which it returns when no edge is that near).
  float SideRoom(engine::Vec3 point, engine::Vec3 side, float maxDistance) const;

  const Settings& settings() const { return settings_; }

 private:
  float WallDistance(engine::Vec3 origin, engine::Vec3 heading, float maxDistance) const;

  Settings settings_;
  uint32_t layerMask_;
};
