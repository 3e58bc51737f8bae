// FollowCamera: keeps its object behind and above a target, `distance` metres back along the
// target's heading and `height` metres above it, looking at the target. It follows in
// LateUpdate, after the target has moved for the frame. Heading and height are eased in over
// game time (`rotationDamping`, `heightDamping`: the share of the gap closed per second, 0 to
// snap at once), so the view swings smoothly behind a turning bike and does not bob with every
// bump. With no target (or a destroyed one) it stays where it is.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class FollowCamera : public Component {
 public:
  float distance = 10.0f;
  float height = 5.0f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;

  void SetTarget(Transform* target);
  Transform* target() const;

  // Puts the camera in its resting place behind the target at once, with no easing.
  void SnapToTarget();

  void LateUpdate() override;

 private:
  void Place(float yawDegrees, float y);

  Ref<GameObject> target_;
  bool placed_ = false;
};

}  // namespace engine
