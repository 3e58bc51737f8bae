/*
 * Keeps the rider seated, posed and animated on the bike. OnCreate checks the references and
 * records the built pose; Update counts the recovery timer down, seats the rider again whenever it
 * stands at zero, and passes speed, steering and ground contact to the animator. OnAnimatorIK uses
 * the signed speed that Update stored to decide which hands and feet to pin. While the timer runs,
 * RideAgain is held off and the rider is left as they are.
 */
#include "game/bike/bike_animation.h"

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/bike_control.h"
#include "game/bike/bike_math.h"

using engine::AvatarIKGoal;

namespace {

constexpr float kRecoveryLift = 10000.0f;
constexpr float kSteerAboveSpeed = 50.0f;
constexpr float kLeftFootAboveSpeed = 30.0f;

}  // namespace

void BikeAnimation::OnCreate() {
  // The order of the tests matters: the last one goes through myBike, which the first has already
  // found to be set. Only the first thing missing is reported.
  const char* missing = !myBike   ? "myBike"
                        : !player ? "player"
                        : !myBike->gameObject()->GetComponent<BikeControl>()
                            ? "a BikeControl on myBike"
                            : nullptr;
  if (missing) {
    engine::Log::Error(
        fmt::format("BikeAnimation on '{}': {} is not set; the rider is switched off",
                    gameObject()->name(), missing));
    SetEnabled(false);
    return;
  }
  BikeScript = myBike->gameObject()->GetComponent<BikeControl>();
  animator = player->gameObject()->GetComponent<engine::Animator>();
  myPosition = player->localPosition();
  myRotation = player->localRotation();
  for (engine::Transform* child : player->children()) CaptureSkeleton(child);
  // Passing true makes the bodies physical; the first Update with the timer at zero makes them
  // kinematic again through RideAgain.
  DisableRagdoll(true);
  bikeRigidbody = myBike->gameObject()->GetComponent<engine::Rigidbody>();
}

// Poses are local to each bone's parent, so they stay valid wherever the bike goes. The rider's
// own root is not in the list; myPosition and myRotation hold its pose.
void BikeAnimation::CaptureSkeleton(engine::Transform* bone) {
  skeleton_.push_back({bone, bone->localPosition(), bone->localRotation()});
  for (engine::Transform* child : bone->children()) CaptureSkeleton(child);
}

void BikeAnimation::DisableRagdoll(bool active) {
  for (engine::Rigidbody* body : player->gameObject()->GetComponentsInChildren<engine::Rigidbody>())
    body->SetIsKinematic(!active);
  for (engine::Collider* collider :
       player->gameObject()->GetComponentsInChildren<engine::Collider>())
    collider->SetEnabled(active);
}

bool BikeAnimation::AnimatorEnabled() const {
  return animator && animator->enabled();
}

void BikeAnimation::Update() {
  const float dt = engine::Time::deltaTime();
  if (timer != 0.0f) timer = BikeMath::approach(timer, 0.0f, dt);
  // Runs in the same frame the countdown ends. The exact comparison relies on approach stopping at
  // its target instead of stepping past it.
  if (timer == 0.0f) RideAgain();
  if (!AnimatorEnabled()) return;

  // grounded still holds the previous frame's value here, as it is updated further down. Otherwise
  // the steering eases back to centre at 10 per second, so a full 1.0 takes 0.1 s.
  if (BikeScript->speed > kSteerAboveSpeed && grounded)
    steer = BikeScript->steer;
  else
    steer = BikeMath::approach(steer, 0.0f, dt * 10.0f);

  if (BikeScript->grounded) {
    grounded = true;
    groundedTime = 2.0f;
  } else {
    // Contact is let go with a delay: 2.0 falling at 10 per second gives 0.2 s in the air before
    // grounded turns false, so short hops do not flicker the animation.
    groundedTime = BikeMath::approach(groundedTime, 0.0f, dt * 10.0f);
    if (groundedTime == 0.0f) grounded = false;
  }

  const bool reversing = BikeScript->currentGear <= 0 && BikeScript->Backward;
  speed = reversing ? -BikeScript->speed : BikeScript->speed;
  animator->SetFloat(kSpeedParam, speed);
  animator->SetFloat(kRightParam, steer);
  animator->SetBool(kGroundedParam, grounded);
}

void BikeAnimation::RideAgain() {
  if (!BikeScript->bikeSetting.MainBody) return;  // a bike without its body: nothing to sit on
  if (animator) animator->SetEnabled(true);
  DisableRagdoll(false);
  // The parent comes first because the local position and rotation set next are measured from it.
  player->SetParent(BikeScript->bikeSetting.MainBody, false);
  player->SetLocalPosition(myPosition);
  player->SetLocalRotation(myRotation);
  for (const BonePose& b : skeleton_) {
    b.bone->SetLocalPosition(b.position);
    b.bone->SetLocalRotation(b.rotation);
  }
  if (BikeScript->crash) {
    bikeRigidbody->AddForce(engine::Vec3(0.0f, kRecoveryLift, 0.0f), engine::ForceMode::Force);
    float yaw = transform()->eulerAngles().y;
    // Only the heading is kept: a bike lying at a roll of 90 with a yaw of 30 is turned to (0, 30,
    // 0), upright and facing the same way.
    bikeRigidbody->MoveRotation(engine::QuatFromEuler(engine::Vec3(0.0f, yaw, 0.0f)));
    // RideAgain runs each frame while the timer is zero, so the flag must be cleared here or the
    // lift and turn would repeat.
    BikeScript->crash = false;
  }
}

void BikeAnimation::BackOnTheBike() {
  if (!BikeScript) return;  // switched off at creation: no bike to sit on
  SetEnabled(true);
  timer = 0.0f;
  // Over before the rider sits down: a crash would have the seat also lift and turn the bike.
  BikeScript->crash = false;
  RideAgain();
}

void BikeAnimation::OnAnimatorIK(int /*layerIndex*/) {
  if (!AnimatorEnabled()) return;
  if (!ikActive) {
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
    animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 0.0f);
    return;
  }
  for (AvatarIKGoal goal : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand,
                            AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
    animator->SetIKPositionWeight(goal, 1.0f);
    animator->SetIKRotationWeight(goal, 1.0f);
  }
  auto pin = [this](AvatarIKGoal goal, engine::Transform* point) {
    animator->SetIKPosition(goal, point->position());
    animator->SetIKRotation(goal, point->rotation());
  };
  if (IKPoints.leftHand) pin(AvatarIKGoal::LeftHand, IKPoints.leftHand);
  // Reversing at 5 makes speed -5, and then only the left hand is pinned; the right hand and both
  // feet get no target.
  if (speed <= -1.0f) return;
  if (IKPoints.rightHand) pin(AvatarIKGoal::RightHand, IKPoints.rightHand);
  if (IKPoints.rightFoot) pin(AvatarIKGoal::RightFoot, IKPoints.rightFoot);
  if (IKPoints.leftFoot && BikeScript->speed > kLeftFootAboveSpeed)
    pin(AvatarIKGoal::LeftFoot, IKPoints.leftFoot);
}

void BikeAnimation::StartTheEngine() {
  if (animator) animator->SetBool(kStartBikeParam, true);
  StartSequence(StartBike(), "StartBike");
}

engine::Sequence BikeAnimation::StartBike() {
  co_await engine::Wait(1.0f);
  // The animator is tested again because a second of game time has passed since StartTheEngine
  // raised the flag.
  if (animator) animator->SetBool(kStartBikeParam, false);
}
