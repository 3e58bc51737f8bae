// TrackSideView: a camera standing beside the course that pans to keep the bike in the picture,
// as a camera at the side of a real track does. It is set up beside and ahead of the bike
// (to the right of its heading), stays put while the bike rides up to it and past it, and is
// set up again further on once the bike is `kRange` metres away. Being fixed to the ground, it
// shows a flip as the bike turning over, never as the world spinning; it looks at the bike with
// the horizon level.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {
class Transform;
}

class TrackSideView {
 public:
  // Where a new stand goes, from the bike along its heading: metres to its right, ahead of it
  // and above it. With kRange this keeps the bike between about 5 and 16 metres away, big
  // enough to read and far enough to show its flight.
  static constexpr float kSide = 5.0f;
  static constexpr float kAhead = 10.0f;
  static constexpr float kHeight = 1.5f;
  static constexpr float kRange = 16.0f;
  // The point looked at, above the bike's origin: the rider's middle.
  static constexpr float kAimHeight = 0.8f;

  // Puts `camera` on its stand, looking at `bike`.
  void Frame(engine::Transform& camera, const engine::Transform& bike);
  // The next frame sets up a new stand (after a seek, or when the view is chosen).
  void Reset() { stand_.reset(); }
  const std::optional<engine::Vec3>& stand() const { return stand_; }

 private:
  static engine::Vec3 StandFor(const engine::Transform& bike);

  std::optional<engine::Vec3> stand_;
};
