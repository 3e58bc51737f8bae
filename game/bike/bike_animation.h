// BikeAnimation: the rider who sits on a bike.
//
// It feeds the rider's animator with the bike's speed, steering and ground contact, pins the
// hands and feet to points on the bike with inverse kinematics, switches the rider between an
// animated body and a ragdoll, and after a crash puts the rider back on the bike, and the bike
// back on its wheels, once the recovery delay has run out.
//
// While riding, the rider is re-attached to the bike's visible body and re-posed every frame,
// so a pose disturbed by the physics is restored on the next frame. The pose is the whole
// skeleton's: every body part under the rider returns to the local pose it was built in, so a
// rider who was thrown off as a ragdoll comes back in one piece (the IK pass then bends the
// arms and legs to the bike). The animator's parameters
// are "speed" (signed: negative while reversing), "right" (steering), "grounded" and
// "startbike" (the engine-start motion).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"

namespace engine {
class Animator;
class AudioSource;
class Rigidbody;
}  // namespace engine

class BikeControl;

class BikeAnimation : public engine::Component {
 public:
  struct IKPointsClass {
    engine::Transform* rightHand = nullptr;
    engine::Transform* leftHand = nullptr;
    engine::Transform* rightFoot = nullptr;
    engine::Transform* leftFoot = nullptr;
  };

  static constexpr const char* kSpeedParam = "speed";
  static constexpr const char* kRightParam = "right";
  static constexpr const char* kGroundedParam = "grounded";
  static constexpr const char* kStartBikeParam = "startbike";

  engine::Animator* animator = nullptr;
  bool ikActive = false;
  float RestTime = 5.0f;
  IKPointsClass IKPoints;
  engine::Transform* myBike = nullptr;
  engine::Transform* player = nullptr;
  engine::AudioSource* crashSound = nullptr;
  BikeControl* BikeScript = nullptr;
  float timer = 0.0f;

  // true: every rigid body under the rider becomes physical and every collider there is
  // enabled; false: the bodies become kinematic and the colliders are switched off.
  void DisableRagdoll(bool active);
  void StartTheEngine();
  // The rider is back on the bike at once and the crash is over, whatever was left of the
  // recovery delay: the bike has been put back on the course for them.
  void BackOnTheBike();

  // Read-outs of what the animator is told, for tests.
  float animatorSteer() const { return steer; }
  float animatorSpeed() const { return speed; }
  bool animatorGrounded() const { return grounded; }

  void OnCreate() override;
  void Update() override;
  void OnAnimatorIK(int layerIndex) override;

 private:
  struct BonePose {
    engine::Transform* bone;
    engine::Vec3 position;
    engine::Quat rotation;
  };

  void RideAgain();
  void CaptureSkeleton(engine::Transform* bone);
  bool AnimatorEnabled() const;
  engine::Sequence StartBike();

  engine::Rigidbody* bikeRigidbody = nullptr;
  engine::Vec3 myPosition{0.0f};
  engine::Quat myRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<BonePose> skeleton_;
  float steer = 0.0f;
  float speed = 0.0f;
  float groundedTime = 0.0f;
  bool grounded = true;
};
