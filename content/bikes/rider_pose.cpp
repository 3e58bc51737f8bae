#include "content/bikes/rider_pose.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/bike/bike_animation.h"
#include "game/bike/bike_math.h"
#include "game/level/level_events.h"

namespace content {

namespace {

using engine::Vec3;

constexpr float kEasePerSecond = 8.0f;
// The speed at which the crouch is deepest, in the bike's speed unit.
constexpr float kFullCrouchSpeed = 150.0f;
constexpr float kLookBackDegrees = 50.0f;
// Kick-start stamps per second of the engine-start motion.
constexpr float kStampsPerSecond = 2.0f;

float Ease(float value, float target, float dt) {
  return BikeMath::lerp(value, target, dt * kEasePerSecond);
}

}  // namespace

void RiderPose::OnCreate() {
  animator_ = GetComponent<engine::Animator>();
  rider_ = GetComponent<BikeAnimation>();
  if (torso) torsoRest_ = torso->localRotation();
  if (head) headRest_ = head->localRotation();
}

void RiderPose::OnEnable() {
  LevelEvents::OnTimeStart.Add(this, &RiderPose::StartEngine);
}

void RiderPose::OnDisable() {
  LevelEvents::OnTimeStart.Remove(this, &RiderPose::StartEngine);
}

void RiderPose::StartEngine() {
  if (rider_ && rider_->enabled()) rider_->StartTheEngine();
}

void RiderPose::Update() {
  // A thrown rider is a ragdoll: physics has the body, not the animation. Put back on the bike,
  // the rider starts again from the riding pose.
  if (!animator_ || !animator_->enabled() || !torso) {
    lean_ = crouch_ = lookBack_ = kick_ = 0.0f;
    return;
  }
  const float dt = engine::Time::deltaTime();
  const float speed = animator_->GetFloat(BikeAnimation::kSpeedParam);
  const bool grounded = animator_->GetBool(BikeAnimation::kGroundedParam);
  const bool starting = animator_->GetBool(BikeAnimation::kStartBikeParam);
  const bool reversing = speed <= -1.0f;

  kickTime_ = starting ? kickTime_ + dt : 0.0f;
  kick_ = Ease(kick_, starting ? 1.0f : 0.0f, dt);
  lean_ = Ease(lean_, -animator_->GetFloat(BikeAnimation::kRightParam) * kLeanDegrees, dt);
  const float crouchAtSpeed =
      BikeMath::clamp(std::fabs(speed) / kFullCrouchSpeed, 0.0f, 1.0f) * kCrouchDegrees;
  const float crouchTarget = reversing ? 0.0f : crouchAtSpeed + (grounded ? 0.0f : kTuckDegrees);
  crouch_ = Ease(crouch_, crouchTarget * (1.0f - kick_), dt);
  lookBack_ = Ease(lookBack_, reversing ? 1.0f : 0.0f, dt);

  // The rider stays seated (BikeAnimation puts the hips back every frame); the torso bends. To
  // kick the engine into life the rider sits up and leans back a little.
  const float pitch = crouch_ - kick_ * kKickLeanBack;
  torso->SetLocalRotation(torsoRest_ * engine::QuatFromEuler(Vec3(pitch, 0.0f, lean_)));
  if (head) {
    // The eyes stay on the road however low the rider crouches.
    head->SetLocalRotation(headRest_ * engine::QuatFromEuler(Vec3(
                                           -crouch_ * 0.7f, lookBack_ * kLookBackDegrees, 0.0f)));
  }
}

void RiderPose::OnAnimatorIK(int /*layerIndex*/) {
  if (!animator_ || !animator_->enabled() || !rightFootPeg || kick_ < 0.01f) return;
  // The kicking foot comes up off its peg and stamps down, twice a second.
  const float stamp = std::fabs(std::sin(kickTime_ * kStampsPerSecond * 3.14159265f));
  const Vec3 lift = rightFootPeg->up() * (kKickLift * kick_ * stamp);
  animator_->SetIKPositionWeight(engine::AvatarIKGoal::RightFoot, 1.0f);
  animator_->SetIKPosition(engine::AvatarIKGoal::RightFoot, rightFootPeg->position() + lift);
}

}  // namespace content
