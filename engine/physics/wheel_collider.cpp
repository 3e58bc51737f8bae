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
  const float radians = steerAngle_ * kDegToRad;
  steerHalfSin_ = glm::sin(radians * 0.5f);
  steerHalfCos_ = glm::cos(radians * 0.5f);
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
  mountBody_ = nullptr;
  mountBodiesStamp_ = 0;
}

float WheelCollider::Inertia() const {
  return 0.5f * mass_ * radius_ * radius_;
}

void WheelCollider::ProbeGround(PhysicsWorld& world) {
  grounded_ = false;
  if (mountBodiesStamp_ != world.BodiesStamp() ||
      mountHierarchyStamp_ != Transform::HierarchyStamp()) {
    mountBody_ = world.BodyAbove(transform());
    mountBodiesStamp_ = world.BodiesStamp();
    mountHierarchyStamp_ = Transform::HierarchyStamp();
  }
  body_ = mountBody_;
  if (!body_ || !body_->body()) return;
  // Read once a step: the rest of the step's work on this wheel turns with it too.
  mountRotation_ = body_->rotation();
  Vec3 mount = transform()->position();
  Vec3 down = mountRotation_ * Vec3(0.0f, -1.0f, 0.0f);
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

TyreSolver::Body WheelCollider::MountBodyState(float dt) const {
  const Rigidbody& body = *body_;
  const btRigidBody& rb = *body.body();
  TyreSolver::Body s;
  // Gravity is part of the step the tyres have to hold against.
  s.velocity = ToVec3(rb.getLinearVelocity()) + ToVec3(rb.getGravity()) * dt;
  s.angularVelocity = ToVec3(rb.getAngularVelocity());
  s.centre = ToVec3(rb.getCenterOfMassPosition());
  s.inverseMass = rb.getInvMass();
  const btMatrix3x3& m = rb.getInvInertiaTensorWorld();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) s.inverseInertia[col][row] = m[row][col];
  // A frozen rotation gives no way: without this the solver would count on the body rolling
  // to move the contact sideways, and then the freeze would take that roll away.
  const RigidbodyConstraints axes[3] = {RigidbodyConstraints::FreezeRotationX,
                                        RigidbodyConstraints::FreezeRotationY,
                                        RigidbodyConstraints::FreezeRotationZ};
  const Vec3 local[3] = {Right(), Up(), Forward()};
  glm::mat3 keep(1.0f);
  for (int i = 0; i < 3; ++i) {
    if (!HasFlag(body.constraints(), axes[i])) continue;
    Vec3 a = mountRotation_ * local[i];
    keep -= glm::outerProduct(a, a);
  }
  s.inverseInertia = keep * s.inverseInertia * keep;
  return s;
}

void WheelCollider::PrepareContact(float dt, int wheelsSharingBody, TyreSolver& tyres) {
  contactReady_ = false;
  if (!grounded_ || !body_ || !body_->body()) return;
  btRigidBody& rb = *body_->body();
  TyreSolver::Body& solver = tyres.body();
  const float share = static_cast<float>(std::max(wheelsSharingBody, 1));
  const Vec3 p = hit_.point;
  const Vec3 n = hit_.normal;
  offset_ = p - solver.centre;
  // The body the world moves the ground's collider with (what attachedRigidbody finds among
  // the bodies in the world, without searching the hierarchy every step).
  ground_ = hit_.collider ? hit_.collider->owner() : nullptr;
  if (ground_ && (!ground_->body() || ground_->isKinematic() || ground_ == body_))
    ground_ = nullptr;
  const Vec3 groundVelocity = ground_ ? ground_->GetPointVelocity(p) : Vec3(0.0f);
  Vec3 v = body_->GetPointVelocity(p) - groundVelocity;

  // Suspension: spring about its relaxed point, damper on the compression speed.
  Vec3 up = mountRotation_ * Vec3(0.0f, 1.0f, 0.0f);
  float compressionSpeed = -glm::dot(v, up);
  float normalMass = 1.0f / std::max(solver.InverseMassAlong(offset_, n) * share, 1e-9f);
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
  rb.applyForce(ToBt(n * load), ToBt(offset_));
  if (ground_) ground_->body()->applyForce(ToBt(-n * load), ToBt(p - ground_->worldCenterOfMass()));
  solver.ApplyImpulse(n * (load * dt), offset_);
  hit_.force = load;

  // Tyre frame in the ground plane: the wheel's heading turned by the steer angle about its up
  // axis (the angle's sine and cosine worked out when it was set).
  const Quat wheelRotation = transform()->rotation();
  const Vec3 wheelUp = wheelRotation * Vec3(0, 1, 0);
  const float upLength = glm::length(wheelUp);
  const Quat steer = upLength < 1e-9f ? Quat(1.0f, 0.0f, 0.0f, 0.0f)
                                      : Quat(steerHalfCos_, wheelUp / upLength * steerHalfSin_);
  Vec3 heading = steer * (wheelRotation * Vec3(0, 0, 1));
  Vec3 fwd = heading - glm::dot(heading, n) * n;
  if (glm::length(fwd) < 1e-4f) {
    SpinFree(dt);
    return;
  }
  hit_.forwardDir = glm::normalize(fwd);
  hit_.sidewaysDir = glm::cross(n, hit_.forwardDir);

  angularVelocity_ += motorTorque_ * dt / Inertia();
  holding_ = ApplyBrake(dt);
  locked_ = holding_ > 0.0f;

  // Slips from the velocity the contact would end the step with.
  Vec3 predicted = solver.velocity + glm::cross(solver.angularVelocity, offset_) - groundVelocity;
  float vf = glm::dot(predicted, hit_.forwardDir);
  float vs = glm::dot(predicted, hit_.sidewaysDir);
  float divisor = std::max(std::fabs(vf), kSlipSpeedFloor);
  hit_.forwardSlip = (angularVelocity_ * radius_ - vf) / divisor;
  hit_.sidewaysSlip = std::atan2(vs, divisor);

  float fx = forwardFriction_.Evaluate(hit_.forwardSlip) * load;
  float fy = sidewaysFriction_.Evaluate(hit_.sidewaysSlip) * load;
  float peakX = forwardFriction_.extremumValue * forwardFriction_.stiffness * load;
  float peakY = sidewaysFriction_.extremumValue * sidewaysFriction_.stiffness * load;
  float ex = peakX > 0.0f ? fx / peakX : 0.0f;
  float ey = peakY > 0.0f ? fy / peakY : 0.0f;
  float ellipse = ex * ex + ey * ey;
  if (ellipse > 1.0f) {
    fx /= std::sqrt(ellipse);
    fy /= std::sqrt(ellipse);
  }
  TyreSolver::Contact contact;
  contact.offset = offset_;
  contact.movingGround = ground_ != nullptr;
  contact.groundVelocity = groundVelocity;
  // The same in every friction pass: the passes change only the velocities.
  contact.sideways.dir = hit_.sidewaysDir;
  contact.sideways.inverseMass = solver.InverseMassAlong(offset_, hit_.sidewaysDir);
  contact.sideways.limit = fy * dt;
  contact.forward.dir = hit_.forwardDir;
  contact.forward.inverseMass = solver.InverseMassAlong(offset_, hit_.forwardDir) +
                                (locked_ ? 0.0f : radius_ * radius_ / Inertia());
  contact.forward.limit = fx * dt;
  contact.spin = angularVelocity_;
  contact.radius = radius_;
  contact.inertia = Inertia();
  contact.locked = locked_;
  contactIndex_ = tyres.Add(contact);
  contactReady_ = true;
}

void WheelCollider::FinishContact(float dt, const TyreSolver& tyres) {
  if (!contactReady_) return;
  contactReady_ = false;
  const TyreSolver::Contact& contact = tyres.contact(contactIndex_);
  angularVelocity_ = contact.spin;
  const float forwardImpulse = contact.forward.impulse;
  const float sideImpulse = contact.sideways.impulse;
  if (locked_) {
    // A locked wheel turns only when the tyre's torque beats what the brake still holds.
    float reaction = forwardImpulse * radius_;
    float excess = std::max(std::fabs(reaction) - holding_, 0.0f);
    angularVelocity_ -= Sign(reaction) * excess / Inertia();
  }
  Vec3 force = (hit_.forwardDir * forwardImpulse + hit_.sidewaysDir * sideImpulse) / dt;
  body_->body()->applyForce(ToBt(force), ToBt(offset_));
  if (ground_) {
    btRigidBody& g = *ground_->body();
    g.applyForce(ToBt(-force), ToBt(hit_.point - ground_->worldCenterOfMass()));
  }
}

}  // namespace engine
