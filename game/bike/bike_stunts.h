// BikeStunts: performs the bike's tricks through its physics body.
//
// A flip is one full backward turn about the bike's lateral axis, a 180 half a turn about the
// vertical axis, a bunny hop an upward kick off the ground. A flip or 180 asked for on the ground
// starts with a kick that lifts the bike, and turns once it is off the ground. The turn is a
// controlled angular velocity (it speeds up, holds and slows to a stop at the full angle), never
// a change of the pose; while a trick lasts the bike leaves its body to the trick
// (BikeControl::stuntControl) until it lands, which also holds back the bike's extra airborne
// pull so that the turn has the air time to finish and the landing is not a slam.
//
// A trick ends when the bike is back on the ground. Touching down (a wheel or the body) with the
// turn more than `landingTolerance` short of its end crashes the bike (BikeControl::CrashBike);
// nearer than that it lands on its wheels. A trick is refused while another one lasts, while the
// bike is crashed or not under control, and a bunny hop in the air. The control record's
// `inStunt` is true while a trick lasts, so the level's stunt checks wait for its landing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody;
}  // namespace engine

class BikeControl;
class controlHub;

class BikeStunts : public engine::Component {
 public:
  enum class Trick { None, Flip, HalfTurn, Hop };

  // How long the turn of a flip or a 180 takes once the bike is off the ground.
  float turnSeconds = 0.9f;
  // Upward speeds (m/s) of the kick that starts a flip or 180 on the ground, and of a hop. The
  // hop's lifts the bike about 1.2 m for a second of air, which reads as a jump from the follow
  // view 5 m behind; at 3.5 m/s it rose half that and the player could not see it.
  float trickKickSpeed = 5.5f;
  float hopKickSpeed = 5.0f;
  // How far (degrees) short of its end a turn may touch down and still land on the wheels.
  float landingTolerance = 35.0f;
  // A kick that has not lifted the bike after this long gives the trick up.
  float liftSeconds = 0.3f;
  // A trick that has not landed after this long (the bike fell off the course) is over.
  float maxTrickSeconds = 4.0f;

  // Each returns whether the trick was started.
  bool Flip();
  bool HalfTurn();
  bool Hop();
  // Gives up the trick under way (the bike is being put back on the course): nothing is left
  // turning it and the level's stunt checks stop waiting.
  void Cancel();

  Trick trick() const { return current_; }
  bool underWay() const { return current_ != Trick::None; }
  // Degrees turned so far in the trick under way.
  float turned() const { return turnedDegrees_; }

  void OnCreate() override;
  void OnDisable() override;
  void PhysicsStep() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool Begin(Trick trick, float degrees, engine::Vec3 axis, float kickSpeed);
  bool CanStart() const;
  bool OnGround() const;
  void Turn(float dt);
  void TouchDown();
  void End();
  void MirrorUnderWay(bool underWay);

  BikeControl* bike_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
  engine::Ref<controlHub> hub_;
  Trick current_ = Trick::None;
  engine::Vec3 axis_{0.0f};
  float targetDegrees_ = 0.0f;
  float turnedDegrees_ = 0.0f;
  float rate_ = 0.0f;  // degrees per second
  float elapsed_ = 0.0f;
  bool leftGround_ = false;
};
