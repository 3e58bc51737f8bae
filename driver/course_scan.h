// CourseScan: what a rider sees of the track around the bike, read with ray casts: the ground
// under a point, how far the track runs on along a heading before it ends, drops away or a wall
// stands in the way, and the line along the middle of the free track ahead.
//
// The ground is looked for in a band around the rider's own height, so a course far below
// (the base of a raised track, the floor of a gap) reads as no track at all, and ramps up to
// about 35 degrees read as track while steeper faces read as walls.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"

namespace engine {
class BoxCollider;
class RaycastRegion;
class Transform;
}  // namespace engine

class CourseScan {
 public:
  struct Settings {
    float sampleStep = 2.5f;    // metres between ground probes along a heading
    float above = 6.0f;         // probes start this far above the rider's height
    float below = 5.0f;         // and look this far below it
    float steepestStep = 1.8f;  // a rise steeper than this per sample is a wall
    float wallHeight = 0.7f;    // the wall ray runs this far above the bike's origin
    float laneStep = 0.25f;     // metres between probes across the track
    float laneHalfSpan = 8.0f;  // how far to either side a lane is looked for
    float laneMinWidth = 1.2f;  // narrower free stretches do not take the bike
    // A lane keeps the bike's half width off a no-go strip's sides, and moves aside this
    // far before the strip starts (and back after it ends), so the bike is round it in time.
    float laneHazardSide = 0.4f;
    float laneHazardEnds = 9.0f;
    float bendStep = 12.0f;  // degrees between the directions tried where the track bends
    int bendTries = 3;       // on each side: a sharper turn is no track to follow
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

  // The rider's own bike (and anything under it) is no ground: rays pass through it.
  void SetRider(const engine::Transform* rider) { rider_ = rider; }

  // Boxes the rider sees as no-go on the track (the red hazard strips): a heading that runs
  // into one ends there, as if the track did. `margin` widens each by the bike's half width.
  void SetHazards(std::vector<const engine::BoxCollider*> hazards, float margin);
  bool InHazard(engine::Vec3 point) const { return InHazard(point, hazardMargin_, hazardMargin_); }
  // With the box widened by `across` on its long sides and `along` at its ends (its length
  // runs along its own z axis, as a strip laid along the track).
  bool InHazard(engine::Vec3 point, float across, float along) const;

  // The free stretch of track across a point: ground on either side up to the track's edges,
  // less any no-go strip on it.
  struct Lane {
    engine::Vec3 centre{0.0f};  // on the ground, in the middle of the free stretch
    float width = 0.0f;
    bool bounded = false;  // both ends are edges; false on open ground wider than the look
  };
  // The lane through `point` across the level unit vector `across`, looked for up to
  // `halfSpan` either side. None when there is no ground under `point` itself or no stretch at
  // least `minWidth` wide. Where a no-go strip splits the track the wider side wins, the one
  // nearer `point` on a tie.
  std::optional<Lane> LaneAt(engine::Vec3 point, engine::Vec3 across, float referenceY,
                             float halfSpan, float minWidth) const;

  // The middle line of the free track ahead: points `step` apart from `origin` (on the
  // ground) setting off along `yaw`, each the centre of the lane there, until `length` metres
  // or the track ends (a gap, a drop beyond the band, a rise too steep). Where the track bends
  // away the next point is looked for in the direction it bends.
  struct Trace {
    std::vector<engine::Vec3> points;  // the first is `origin`
    int bounded = 0;                   // how many of the lanes had edges on both sides
    bool reachedEnd = false;           // the track ended before `length`
    bool endsAtGap = false;            // and there is no ground at all beyond: a gap or a drop
    float narrowest = 1e9f;            // metres: the narrowest lane on the way
  };
  Trace TraceCourse(engine::Vec3 origin, float yaw, float length, float step = 2.5f) const;

  const Settings& settings() const { return settings_; }

 private:
  bool OnRider(const engine::RaycastHit& hit) const;
  // GroundAt with the rays cast in `region` (when given), which must hold the probe's band.
  std::optional<float> GroundIn(const engine::RaycastRegion* region, engine::Vec3 point,
                                float referenceY) const;
  class GroundAcross;
  // LaneAt for the ground found at `groundY` under the point, its probes cast in `region`
  // (those at whole steps read from `ground`).
  std::optional<Lane> LaneWith(const engine::RaycastRegion& region, GroundAcross& ground,
                               engine::Vec3 point, engine::Vec3 across, float groundY,
                               float halfSpan, float minWidth, float hazardEnds) const;
  float WallDistance(const engine::RaycastRegion& region, engine::Vec3 origin, engine::Vec3 heading,
                     float maxDistance) const;

  Settings settings_;
  uint32_t layerMask_;
  const engine::Transform* rider_ = nullptr;
  // A world box that holds each strip with the widest margins the scan asks for, kept until the
  // strip moves.
  struct HazardBounds {
    uint64_t stamp = 0;
    bool usable = false;  // false for a strip with a scale that is not positive
    engine::Vec3 min{0.0f}, max{0.0f};
  };
  const HazardBounds& BoundsOf(size_t index) const;

  std::vector<const engine::BoxCollider*> hazards_;
  mutable std::vector<HazardBounds> hazardBounds_;
  float hazardMargin_ = 0.0f;
};
