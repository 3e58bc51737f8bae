#include "engine/physics/wheel_collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

constexpr float kSlipSpeedFloor = 0.5f;  // m/s
constexpr float kMinSize = 0.001f;
constexpr float kTwoPi = 6.283185307179586f;

float Sanitised(float v, float lowest) {
  return std::isfinite(v) ? std::max(v, lowest) : lowest;
}

float Sign(float v) {
  return v < 0.0f ? -1.0f : 1.0f;
}

// 1 / (mass seen by a push along `dir` at `r` from the centre of mass).
float InverseEffectiveMass(const btRigidBody& body, const Vec3& r, const Vec3& dir) {
  btVector3 rb = ToBt(r);
  btVector3 d = ToBt(dir);
  btVector3 turn = body.getInvInertiaTensorWorld() * rb.cross(d);
  return body.getInvMass() + d.dot(turn.cross(rb));
}

}  // namespace

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
  if (world_) world_->RemoveWheel(this);
}

void WheelCollider::SetRadius(float metres) {
  radius_ = Sanitised(metres, kMinSize);
}
void WheelCollider::SetMass(float kilograms) {
  mass_ = Sanitised(kilograms, kMinSize);
}
void WheelCollider::SetSuspensionDistance(float metres) {
  suspensionDistance_ = Sanitised(metres, 0.0f);
}
void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
  spring_.spring = Sanitised(spring.spring, 0.0f);
  spring_.damper = Sanitised(spring.damper, 0.0f);
  spring_.targetPosition = std::clamp(Sanitised(spring.targetPosition, 0.0f), 0.0f, 1.0f);
}
void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve) {
  forwardFriction_ = curve.Sanitised();
}
void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve) {
  sidewaysFriction_ = curve.Sanitised();
}
void WheelCollider::SetMotorTorque(float newtonMetres) {
  motorTorque_ = std::isfinite(newtonMetres) ? newtonMetres : 0.0f;
}
void WheelCollider::SetBrakeTorque(float newtonMetres) {
  brakeTorque_ = Sanitised(newtonMetres, 0.0f);
}
void WheelCollider::SetSteerAngle(float degrees) {
  steerAngle_ = std::isfinite(degrees) ? degrees : 0.0f;
}

float WheelCollider::rpm() const {
  return angularVelocity_ * 60.0f / kTwoPi;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::OnEnable() {
  world_ = &scene()->System<PhysicsWorld>();
  world_->AddWheel(this);
}

void WheelCollider::OnDisable() {
  if (world_) world_->RemoveWheel(this);
  world_ = nullptr;
  grounded_ = false;
  body_ = nullptr;
}

float WheelCollider::Inertia() const {
  return 0.5f * mass_ * radius_ * radius_;
}

void WheelCollider::ProbeGround(PhysicsWorld& world) {
  grounded_ = false;
  body_ = world.BodyAbove(transform());
  if (!body_ || !body_->body()) return;
  Vec3 mount = transform()->position();
  Vec3 down = body_->rotation() * Vec3(0.0f, -1.0f, 0.0f);
  float reach = suspensionDistance_ + radius_;
  RaycastHit ray;
  if (!world.Raycast(mount, down, reach, PhysicsWorld::kAllLayers, &ray, body_)) return;
  grounded_ = true;
  compression_ = reach - ray.distance;
  hit_ = WheelHit{};
  hit_.point = ray.point;
  hit_.normal = ray.normal;
  hit_.collider = ray.collider;
}

// Slows the wheel by the brake; returns the brake's angular impulse left over once the wheel
// has stopped (what it can still hold against the tyre), zero while the wheel still turns.
float WheelCollider::ApplyBrake(float dt) {
  float budget = brakeTorque_ * dt;
  float spin = std::fabs(angularVelocity_) * Inertia();
  if (budget <= 0.0f) return 0.0f;
  if (budget >= spin) {
    angularVelocity_ = 0.0f;
    return budget - spin;
  }
  angularVelocity_ -= Sign(angularVelocity_) * budget / Inertia();
  return 0.0f;
}

void WheelCollider::SpinFree(float dt) {
  angularVelocity_ += motorTorque_ * dt / Inertia();
  ApplyBrake(dt);
}

void WheelCollider::ApplyForces(float dt, int wheelsSharingBody) {
  if (!grounded_ || !body_ || !body_->body()) {
    SpinFree(dt);
    return;
  }
  btRigidBody& rb = *body_->body();
  const float share = static_cast<float>(std::max(wheelsSharingBody, 1));
  const Vec3 p = hit_.point;
  const Vec3 n = hit_.normal;
  const Vec3 r = p - body_->worldCenterOfMass();
  Rigidbody* ground = hit_.collider ? hit_.collider->attachedRigidbody() : nullptr;
  if (ground && (!ground->body() || ground->isKinematic())) ground = nullptr;
  Vec3 v = body_->GetPointVelocity(p) - (ground ? ground->GetPointVelocity(p) : Vec3(0.0f));

  // Suspension.
  Vec3 up = body_->rotation() * Vec3(0.0f, 1.0f, 0.0f);
  float compressionSpeed = -glm::dot(v, up);
  float normalMass = 1.0f / std::max(InverseEffectiveMass(rb, r, n) * share, 1e-9f);
  float springForce =
      spring_.spring * (compression_ - spring_.targetPosition * suspensionDistance_);
  float damperForce = spring_.damper * compressionSpeed;
  // The damper alone must not reverse the compression speed within one step.
  float damperLimit = normalMass * std::fabs(compressionSpeed) / dt;
  damperForce = std::clamp(damperForce, -damperLimit, damperLimit);
  float load = std::max(springForce + damperForce, 0.0f);
  if (compression_ > suspensionDistance_) {
    // Bump stop: cancel the approach and push out of the overlap over a few steps.
    float approach = std::max(-glm::dot(v, n), 0.0f);
    float overlap = compression_ - suspensionDistance_;
    load += normalMass * (approach + 0.2f * overlap / dt) / dt;
  }

  // Tyre frame in the ground plane.
  Vec3 wheelUp = transform()->up();
  Vec3 heading = AngleAxis(steerAngle_, wheelUp) * transform()->forward();
  Vec3 fwd = heading - glm::dot(heading, n) * n;
  if (glm::length(fwd) < 1e-4f) {
    rb.applyForce(ToBt(n * load), ToBt(r));
    SpinFree(dt);
    hit_.force = load;
    return;
  }
  fwd = glm::normalize(fwd);
  Vec3 side = glm::cross(n, fwd);

  // The contact's velocity at the end of the step if no tyre force acted.
  Vec3 predicted = v + ToVec3(rb.getGravity()) * dt;
  float vf = glm::dot(predicted, fwd);
  float vs = glm::dot(predicted, side);

  angularVelocity_ += motorTorque_ * dt / Inertia();
  float holding = ApplyBrake(dt);
  bool locked = holding > 0.0f;

  float divisor = std::max(std::fabs(vf), kSlipSpeedFloor);
  float tread = angularVelocity_ * radius_;
  float forwardSlip = (tread - vf) / divisor;
  float sidewaysSlip = std::atan2(vs, divisor);

  float fx = Sign(forwardSlip) * forwardFriction_.Evaluate(forwardSlip) * load;
  float fy = -Sign(sidewaysSlip) * sidewaysFriction_.Evaluate(sidewaysSlip) * load;

  float inverseForwardMass = InverseEffectiveMass(rb, r, fwd) * share;
  float inverseSideMass = InverseEffectiveMass(rb, r, side) * share;
  float treadTerm = radius_ * radius_ / Inertia();
  float slipSpeed = std::fabs(tread - vf);
  float forwardLimit = slipSpeed / (dt * (inverseForwardMass + (locked ? 0.0f : treadTerm)));
  fx = std::clamp(fx, -forwardLimit, forwardLimit);
  float sideLimit = std::fabs(vs) / (dt * std::max(inverseSideMass, 1e-9f));
  fy = std::clamp(fy, -sideLimit, sideLimit);

  float peakX = forwardFriction_.extremumValue * forwardFriction_.stiffness * load;
  float peakY = sidewaysFriction_.extremumValue * sidewaysFriction_.stiffness * load;
  float ex = peakX > 0.0f ? fx / peakX : 0.0f;
  float ey = peakY > 0.0f ? fy / peakY : 0.0f;
  float ellipse = ex * ex + ey * ey;
  if (ellipse > 1.0f) {
    float scale = 1.0f / std::sqrt(ellipse);
    fx *= scale;
    fy *= scale;
  }
  if (peakX <= 0.0f) fx = 0.0f;
  if (peakY <= 0.0f) fy = 0.0f;

  // The tyre turns the wheel back; a locked wheel gives way only beyond what the brake holds.
  float reaction = fx * radius_ * dt;
  if (locked) reaction = Sign(reaction) * std::max(std::fabs(reaction) - holding, 0.0f);
  angularVelocity_ -= reaction / Inertia();

  Vec3 force = n * load + fwd * fx + side * fy;
  rb.applyForce(ToBt(force), ToBt(r));
  if (ground) {
    btRigidBody& g = *ground->body();
    g.applyForce(ToBt(-force), ToBt(p - ground->worldCenterOfMass()));
  }

  hit_.force = load;
  hit_.forwardDir = fwd;
  hit_.sidewaysDir = side;
  hit_.forwardSlip = forwardSlip;
  hit_.sidewaysSlip = sidewaysSlip;
}

}  // namespace engine
