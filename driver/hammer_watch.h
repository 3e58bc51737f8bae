// HammerWatch: how a rider times the pass under a swinging hammer. It watches the hammer's
// head (where it is, which way and how fast it swings), works out where the head will be in
// the next few seconds and picks the fastest speed at which the bike rides under the swing's
// line while the head is out of the way; when no speed does, the rider waits short of it.
#pragma once

#include <optional>

#include "engine/core/math.h"

class HammerSwing;

class HammerWatch {
 public:
  struct Settings {
    float clearance = 0.9f;       // metres kept between the head's edge and the bike's middle
    float riderHeight = 2.0f;     // above the ground, a head higher than this passes over
    float passHalfLength = 2.2f;  // the bike is under the swing this far either side of it
    float margin = 0.2f;          // seconds added either side of the pass
    float sampleEvery = 0.04f;    // seconds between the head positions checked
    float accelerating = 3.0f;    // metres per second per second the bike gains
    float braking = 5.0f;         // and loses under the brake
    float slowest = 2.5f;         // metres per second: slower than this is waiting
    float speedStep = 0.5f;       // between the speeds tried
  };

  HammerWatch() = default;
  explicit HammerWatch(Settings settings) : settings_(settings) {}

  // Where the head's middle will be `seconds` from now.
  static engine::Vec3 HeadIn(const HammerSwing& hammer, float seconds);
  // The head's half size in the level plane and half height.
  static engine::Vec3 HeadHalfSize(const HammerSwing& hammer);
  // The point on the ground under the hammer's pivot: where the head hangs at rest.
  static engine::Vec3 LineOfSwing(const HammerSwing& hammer);

  // Whether the head stays clear of a bike standing at `point` (on the ground) from `from` to
  // `to` seconds from now.
  bool ClearDuring(const HammerSwing& hammer, engine::Vec3 point, float from, float to) const;

  // Seconds to ride `distance` metres from `speed`, changing speed to `target` at the usual
  // rates and holding it then (metres per second throughout).
  float TimeToCover(float distance, float speed, float target) const;

  // The fastest speed up to `fastest` at which the bike, now at `speed` and `distance` metres
  // short of the swing's line at `point`, passes under it in the clear; none when only
  // waiting does.
  std::optional<float> SafeSpeed(const HammerSwing& hammer, engine::Vec3 point, float distance,
                                 float speed, float fastest) const;

  const Settings& settings() const { return settings_; }

 private:
  Settings settings_;
};
