// HammerSwing: the pendulum motion of a hammer, on a kinematic rigid body so
// that its head really pushes the bike.
//
// The body swings about `axis` (in its own frame, through its origin: put the
// object at the hinge and the head below it as a child collider) by `amplitude`
// degrees either side of the pose it starts in, one full back-and-forth every
// `period` seconds of game time, offset by `phase` seconds so that neighbouring
// hammers need not swing together. A period of 0 or less holds the hammer
// still.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Rigidbody;
}

class HammerSwing : public engine::Component {
 public:
  engine::Vec3 axis{0.0f, 0.0f, 1.0f};
  float amplitude = 60.0f;
  float period = 3.0f;
  float phase = 0.0f;

  // The swing angle in degrees `seconds` after the start.
  float AngleAt(float seconds) const;
  // Game seconds swung so far: with AngleAt, where the swing will be a moment from now.
  float elapsed() const { return elapsed_; }

  void Start() override;
  void PhysicsStep() override;

 private:
  engine::Quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Rigidbody* body_ = nullptr;
  float elapsed_ = 0.0f;
};
