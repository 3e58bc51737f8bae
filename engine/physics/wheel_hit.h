// WheelHit: what a grounded wheel touches, as WheelCollider::GetGroundHit reports it.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider;

struct WheelHit {
  Vec3 point{0.0f};  // the contact point on the ground, world space
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec3 forwardDir{0.0f, 0.0f, 1.0f};  // the tyre's heading in the ground plane
  Vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
  float force = 0.0f;  // suspension force pushing the body, newtons
  float forwardSlip = 0.0f;
  float sidewaysSlip = 0.0f;
  Collider* collider = nullptr;  // valid until the next physics step
};

}  // namespace engine
