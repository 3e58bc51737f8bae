// EditorView: where the editor looks from, as plain values kept with the level being edited
// (so a test ride and back finds the view where the player left it), and the sums that turn
// it into a camera pose and a point of the picture into a point on the ground.
//
// The view circles a focus point on the course: from above it looks straight down, north
// (+z turned by `yaw`) at the top of the picture; at an angle it looks down at kAnglePitch
// from behind the focus. `distance` is how far the camera is from the focus, so zooming is a
// change of distance in both views.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace content {

struct EditorView {
  // How the view may be moved, chosen so that a whole shipped course (about 350 m long)
  // fits at the farthest and a single coin is a thumb wide at the nearest.
  static constexpr float kMinDistance = 12.0f;
  static constexpr float kMaxDistance = 420.0f;
  static constexpr float kAnglePitch = 50.0f;
  static constexpr float kFieldOfView = 55.0f;

  bool fromAbove = false;
  engine::Vec3 focus{0.0f, 0.0f, 30.0f};
  float distance = 90.0f;
  float yaw = 0.0f;

  float pitch() const { return fromAbove ? 90.0f : kAnglePitch; }
  engine::Quat rotation() const;
  engine::Vec3 cameraPosition() const;

  // Moves the focus by `right` and `forward` metres along the picture's own axes, flattened
  // onto the ground.
  void Pan(float right, float forward);
  // Multiplies the distance by `factor`, kept within the limits.
  void Zoom(float factor);
  // A picture point (0..1 across and down the window) on the horizontal plane at `height`;
  // nothing when the ray through it misses the plane (above the horizon).
  std::optional<engine::Vec3> GroundPoint(engine::Vec2 window, float aspect, float height) const;
  // Metres of ground per picture height at the focus, for drag pans that keep the ground
  // under the finger.
  float MetresPerPictureHeight() const;
};

}  // namespace content
