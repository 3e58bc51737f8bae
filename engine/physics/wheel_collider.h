// WheelCollider: a ray-cast wheel with suspension and tyre friction, on a child object of a
// Rigidbody. The wheel sits at its object's origin and steers about its object's up axis.
//
// The model, run once per physics step before the body is integrated: a ray is cast from the
// mount along the body's down axis over suspensionDistance + radius; it ignores triggers, the
// wheel's own body and everything below that body's object (the rider). Compression c is
// measured from the fully extended position (0 .. suspensionDistance); the spring is relaxed
// at targetPosition · suspensionDistance, so the suspension pushes along the contact normal
// with spring · (c - targetPosition · suspensionDistance) + damper · dc/dt, never pulling; at
// full compression a bump stop cancels the approach speed. That push is the wheel's load N.
// Slips, from the contact's velocity relative to the ground (v_f along the tyre's heading in
// the ground plane, v_s sideways) and the tread speed w·r:
//   forward slip  = (w·r - v_f) / max(|v_f|, 0.5 m/s)      (the slip ratio)
//   sideways slip = atan2(v_s, max(|v_f|, 0.5 m/s))        (the slip angle in radians)
// so both stay finite at a standstill. The velocities are those the contact would have at the
// end of the step under gravity and suspension alone. Each tyre force may reach the friction
// curve of its slip times the load, the pair scaled into the friction ellipse whose axes are
// the two curves' peaks; within those limits the forces of all wheels of a body are solved
// together (a few passes of sequential impulses) to stop the slip within the step, never
// more, which keeps the tyres stable at the 0.02 s step and lets a braked body stand still on
// a slope.
// The forces act at the contact point. The wheel spins with inertia ½·mass·radius²: motor
// torque drives it, the tyre's force turns it back, and brake torque slows it to a stop but
// never spins it backwards (a locked wheel stays locked while the brake holds the tyre).
//
// Units: metres, kilograms, newtons, newton-metres; steer angle in degrees (positive turns
// right), rpm in revolutions per minute (positive rolling forward).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/joint_spring.h"
#include "engine/physics/tyre_solver.h"
#include "engine/physics/wheel_friction_curve.h"
#include "engine/physics/wheel_hit.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

class WheelCollider : public Component {
 public:
  WheelCollider();
  ~WheelCollider() override;

  float radius() const { return radius_; }
  void SetRadius(float metres);
  float mass() const { return mass_; }
  void SetMass(float kilograms);
  float suspensionDistance() const { return suspensionDistance_; }
  void SetSuspensionDistance(float metres);
  JointSpring suspensionSpring() const { return spring_; }
  void SetSuspensionSpring(const JointSpring& spring);
  WheelFrictionCurve forwardFriction() const { return forwardFriction_; }
  void SetForwardFriction(const WheelFrictionCurve& curve);
  WheelFrictionCurve sidewaysFriction() const { return sidewaysFriction_; }
  void SetSidewaysFriction(const WheelFrictionCurve& curve);

  float motorTorque() const { return motorTorque_; }
  void SetMotorTorque(float newtonMetres);
  // Braking strength, never negative.
  float brakeTorque() const { return brakeTorque_; }
  void SetBrakeTorque(float newtonMetres);
  float steerAngle() const { return steerAngle_; }
  void SetSteerAngle(float degrees);

  float rpm() const;
  // The wheel stops turning at once, as when the body it carries is put down somewhere anew.
  void StopSpinning() { angularVelocity_ = 0.0f; }
  bool isGrounded() const { return grounded_; }
  // Fills `hit` and returns true while the wheel touches the ground.
  bool GetGroundHit(WheelHit& hit) const;
  // Current suspension compression in metres (0 fully extended), while grounded.
  float compression() const { return grounded_ ? compression_ : 0.0f; }

  void OnEnable() override;
  void OnDisable() override;

  // Engine side: the physics world's passes over its wheels, all before the body's step.
  void ProbeGround(PhysicsWorld& world);
  // The velocity state of the body under a grounded wheel, to solve its tyres with.
  TyreSolver::Body MountBodyState(float dt) const;
  // Suspension force (applied at once) and the tyre's contact for this step's solve.
  void PrepareContact(float dt, int wheelsSharingBody, TyreSolver& solver);
  // The solved tyre forces applied, and the wheel's spin taken back.
  void FinishContact(float dt, const TyreSolver& solver);
  void SpinFree(float dt);
  Rigidbody* groundedBody() const { return grounded_ ? body_ : nullptr; }

 private:
  float Inertia() const;
  float ApplyBrake(float dt);

  float radius_ = 0.5f;
  float mass_ = 20.0f;
  float suspensionDistance_ = 0.3f;
  JointSpring spring_;
  WheelFrictionCurve forwardFriction_;
  WheelFrictionCurve sidewaysFriction_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque_ = 0.0f;
  float brakeTorque_ = 0.0f;
  float steerAngle_ = 0.0f;
  // Half the steer angle's sine and cosine, for the steering rotation.
  float steerHalfSin_ = 0.0f;
  float steerHalfCos_ = 1.0f;

  PhysicsWorld* world_ = nullptr;
  Rigidbody* body_ = nullptr;
  // The body above the wheel, looked for again only once bodies or parents have changed.
  Rigidbody* mountBody_ = nullptr;
  uint64_t mountBodiesStamp_ = 0;
  uint64_t mountHierarchyStamp_ = 0;
  Quat mountRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // the body's, this step
  float angularVelocity_ = 0.0f;                // rad/s about the axle, positive rolling forward
  bool grounded_ = false;
  float compression_ = 0.0f;
  WheelHit hit_;
  // This step's contact, between PrepareContact and FinishContact.
  bool contactReady_ = false;
  size_t contactIndex_ = 0;  // in the solver
  Rigidbody* ground_ = nullptr;
  Vec3 offset_{0.0f};     // contact point from the body's centre of mass
  float holding_ = 0.0f;  // brake impulse left to hold a locked wheel
  bool locked_ = false;
};

}  // namespace engine
