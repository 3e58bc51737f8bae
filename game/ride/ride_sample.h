// RideSample: one moment of a ride as the ghost and the replay draw it: the bike's pose, the
// lean and wheelie of its frame, its wheels' spin and steer, and the rider's root.
//
// Samples are taken once per physics step; `Blend` gives the moments between two of them, so a
// ghost or replay drawn at 60 frames a second (or slowed to a quarter) moves smoothly.
#pragma once

#include "engine/core/math.h"

struct RideSample {
  engine::Vec3 bikePosition{0.0f};
  engine::Quat bikeRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The frame's rotation within the bike (lean into turns, wheelie).
  engine::Quat bodyRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Degrees about each wheel's axle, and the handlebar's steer about its stem.
  float frontSpin = 0.0f;
  float backSpin = 0.0f;
  float steer = 0.0f;
  engine::Vec3 riderPosition{0.0f};
  engine::Quat riderRotation{1.0f, 0.0f, 0.0f, 0.0f};

  // The sample `t` of the way from `a` to `b` (0 gives `a`, 1 gives `b`): positions on a
  // straight line, rotations the short way round, spins by the smaller turn.
  static RideSample Blend(const RideSample& a, const RideSample& b, float t);
};
