// RiderPose: the rider's animation controller. Each frame it reads the animator's parameters
// that BikeAnimation writes and poses the body that the IK pass then fits to the bike: the
// torso leans into the turn with "right", crouches lower the faster the bike goes ("speed"),
// tucks in the air ("grounded" false), sits up and looks back while reversing (a negative
// "speed"), and while "startbike" is set plays the kick-start: the rider leans back and stamps
// the right foot down twice.
//
// It sits on the rider's root after BikeAnimation, so it poses after the rider was put back in
// the riding pose. Every pose is eased in and out, so nothing snaps. When the level's objective
// comes up (the countdown starts) it asks the rider to start the engine.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Animator;
}  // namespace engine

class BikeAnimation;

namespace content {

class RiderPose : public engine::Component {
 public:
  engine::Transform* torso = nullptr;
  engine::Transform* head = nullptr;
  engine::Transform* rightFootPeg = nullptr;

  static constexpr float kLeanDegrees = 14.0f;
  static constexpr float kCrouchDegrees = 22.0f;  // at full speed
  static constexpr float kTuckDegrees = 30.0f;    // in the air
  static constexpr float kKickLeanBack = 12.0f;   // degrees the rider leans back to kick
  static constexpr float kKickLift = 0.3f;        // metres the kicking foot comes up

  // What the pose was last frame, for tests and the screenshot scripts.
  float lean() const { return lean_; }
  float crouch() const { return crouch_; }
  float kick() const { return kick_; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnAnimatorIK(int layerIndex) override;

 private:
  void StartEngine();

  engine::Animator* animator_ = nullptr;
  BikeAnimation* rider_ = nullptr;
  engine::Quat torsoRest_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quat headRest_{1.0f, 0.0f, 0.0f, 0.0f};
  float lean_ = 0.0f;
  float crouch_ = 0.0f;
  float lookBack_ = 0.0f;
  float kick_ = 0.0f;      // 0..1: how far into the kick-start stance
  float kickTime_ = 0.0f;  // seconds since the kick-start began
};

}  // namespace content
