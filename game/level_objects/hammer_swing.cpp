/*
 * Works out each pose from the rest rotation and the total elapsed time, not from the previous
 * pose, so the swing stays centred on its rest.
 */
#include "game/level_objects/hammer_swing.h"

#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

float HammerSwing::AngleAt(float seconds) const {
  if (period <= 0.0f) return 0.0f;
  const float cycle = (seconds + phase) / period;
  // With amplitude 60, period 3 and phase 0, 0.75 s is a quarter cycle and gives 60 degrees.
  return amplitude * std::sin(2.0f * std::numbers::pi_v<float> * cycle);
}

void HammerSwing::Start() {
  rest_ = transform()->rotation();
  body_ = GetComponent<engine::Rigidbody>();
}

void HammerSwing::PhysicsStep() {
  elapsed_ += engine::Time::deltaTime();
  const engine::Quat pose = rest_ * engine::AngleAxis(AngleAt(elapsed_), axis);
  if (body_)
    body_->MoveRotation(pose);
  else
    transform()->SetRotation(pose);
}
