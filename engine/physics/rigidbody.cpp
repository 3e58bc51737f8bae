// The rigid body, in order: checks of the values it is given; mass, drag, gravity, kinematic
// and constraints; velocities and pose; forces and torques; kinematic moves and placing at rest;
// enabling and the physics body; colliders and the compound shape; mass properties; the pose
// written to the body; the hooks around each physics step.

#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Returns true when the value must be dropped, so a setter can test and leave in one line with its
// state untouched.
bool RefuseNonFinite(const Vec3& v, const Rigidbody& rb, const char* what) {
  if (Finite(v)) return false;
  Log::Warning(std::string("rigid body '") + rb.gameObject()->Path() + "': ignored non-finite " +
               what);
  return true;
}

// The length check keeps a near-zero quaternion away from glm::normalize, which would divide by
// that length. Any other finite length passes, so callers normalize what they accept.
bool RefuseInvalidRotation(const Quat& q, const Rigidbody& rb) {
  if (std::isfinite(q.w) && Finite(Vec3(q.x, q.y, q.z)) && glm::length(q) >= 1e-6f) return false;
  Log::Warning("rigid body '" + rb.gameObject()->Path() + "': ignored invalid rotation");
  return true;
}

// Signed pitch in -90..90 from the engine's [0, 360) Euler read-out.
float SignedDegrees(float d) {
  // For example 350 becomes -10, while 90 stays 90.
  return d > 180.0f ? d - 360.0f : d;
}

// Indexed in the same x, y, z order as the Euler vectors, so one axis number picks both the flag
// and its angle.
constexpr RigidbodyConstraints kRotationAxes[3] = {RigidbodyConstraints::FreezeRotationX,
                                                   RigidbodyConstraints::FreezeRotationY,
                                                   RigidbodyConstraints::FreezeRotationZ};

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(this);
}

void Rigidbody::SetMass(float kilograms) {
  // NaN compares false with everything, so the sign test alone would let it through.
  if (!std::isfinite(kilograms) || kilograms <= 0.0f) {
    Log::Warning("rigid body '" + gameObject()->Path() + "': mass must be positive, kept " +
                 std::to_string(mass_));
    return;
  }
  mass_ = kilograms;
  if (body_) UpdateMassProperties();
}

void Rigidbody::SetDrag(float drag) {
  // A negative or non-finite drag becomes 0, which keeps the divisor in BeforeStep at 1 or more:
  // drag can slow a body but not speed it up.
  drag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (body_) UpdateMassProperties();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Repeating the current state must change nothing; past this point the velocities are wiped.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  velocity_ = angularVelocity_ = Vec3(0.0f);
  // A kinematic body takes no forces, and becoming one ends what was pushing it: "kinematic,
  // then at once dynamic again" is how the game stops a bike dead before putting it back.
  if (kinematic) pendingForce_ = pendingTorque_ = Vec3(0.0f);
  if (!body_) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  int flags = body_->getCollisionFlags();
  if (kinematic)
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
  body_->setCollisionFlags(flags);
  // Runs after the flag change and before Reinsert: Bullet sorts a body into its lists when it is
  // added, and the world's group and mask for the body are asked for again at that moment.
  UpdateMassProperties();
  Reinsert();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  for (int axis = 0; axis < 3; ++axis) {
    bool was = HasFlag(constraints_, kRotationAxes[axis]);
    bool now = HasFlag(constraints, kRotationAxes[axis]);
    // The angle is captured when an axis goes from free to frozen. Setting the same flags again
    // keeps the old target, so small drift is not adopted as the new angle.
    if (now && !was) frozenEuler_[axis] = EulerFromQuat(rotation())[axis];
  }
  constraints_ = constraints;
  ApplyConstraintsFlags();
}

void Rigidbody::ApplyConstraintsFlags() {
  if (!body_) return;
  // Bullet multiplies forces and impulses by this factor per world axis. Rotation freezes cannot
  // use the matching angular factor, since they hold Euler angles and not world axes;
  // ConstrainVelocity and HoldFrozenAngles handle those.
  btVector3 linear(HasFlag(constraints_, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                   HasFlag(constraints_, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                   HasFlag(constraints_, RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
  body_->setLinearFactor(linear);
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
  if (RefuseNonFinite(local, *this, "centre of mass")) return;
  if (local == centerOfMass_) return;
  if (!body_) {
    centerOfMass_ = local;
    return;
  }
  // Both must be read before centerOfMass_ changes, because position() subtracts that offset. The
  // pose is then written back with the new offset: the object stays where it is and Bullet's
  // origin moves inside it.
  Vec3 objectPosition = position();
  Quat objectRotation = rotation();
  world_->ReleaseJoints(this);  // their frames are measured from the centre of mass
  centerOfMass_ = local;
  SetBodyPose(objectPosition, objectRotation);
  // Child shapes are stored relative to the centre of mass, so they all shift when it moves. The
  // inertia is summed from those offsets and therefore has to come afterwards.
  UpdateChildTransforms(true);
  UpdateMassProperties();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (body_) return ToVec3(body_->getCenterOfMassPosition());
  return transform()->position() + transform()->rotation() * centerOfMass_;
}

Vec3 Rigidbody::velocity() const {
  // While a body exists Bullet holds the true value; velocity_ serves reads before creation and
  // after removal.
  return body_ ? ToVec3(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
  if (RefuseNonFinite(v, *this, "velocity") || isKinematic_) return;
  velocity_ = v;
  if (body_) body_->setLinearVelocity(ToBt(v));
}

Vec3 Rigidbody::angularVelocity() const {
  return body_ ? ToVec3(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (RefuseNonFinite(w, *this, "angular velocity") || isKinematic_) return;
  angularVelocity_ = w;
  if (body_) body_->setAngularVelocity(ToBt(w));
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  // The centre's velocity plus w × r. With v = (0, 0, 10), w = (0, 2, 0) and a point 1.5 m ahead
  // on z, the spin adds (3, 0, 0), giving (3, 0, 10).
  return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vec3 Rigidbody::position() const {
  if (!body_) return transform()->position();
  const btTransform& t = body_->getWorldTransform();
  // Bullet's origin is the centre of mass, so the rotated offset is taken off to get the object's
  // own position. With an offset of (0, 0.5, 0), no rotation and a body at height 1.5, the object
  // is at 1.0.
  return ToVec3(t.getOrigin()) - rotation() * centerOfMass_;
}

Quat Rigidbody::rotation() const {
  if (!body_) return transform()->rotation();
  return glm::normalize(ToQuat(body_->getWorldTransform().getRotation()));
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (RefuseNonFinite(force, *this, "force") || isKinematic_) return;
  // Force and Acceleration gather in pendingForce_ until BeforeStep hands them over; Impulse and
  // VelocityChange alter the velocity at once. For a 200 kg body an Acceleration of 2 queues 400
  // N, and an Impulse of 100 N·s adds 0.5 m/s.
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      pendingForce_ += force * mass_;
      break;
    case ForceMode::Impulse:
      SetVelocity(velocity() + force / mass_);
      break;
    case ForceMode::VelocityChange:
      SetVelocity(velocity() + force);
      break;
  }
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
  AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  // Both inputs are checked before anything is applied; otherwise a bad point would leave the
  // force in place without its torque.
  if (RefuseNonFinite(force, *this, "force") || RefuseNonFinite(worldPoint, *this, "point")) return;
  // With Acceleration, (0, 0, 2) applied 0.5 m above the centre gives (1, 0, 0) here. Scaled by a
  // mass of 200 that is 200 N·m, which matches the 400 N queued by AddForce on a 0.5 m arm.
  Vec3 torque = glm::cross(worldPoint - worldCenterOfMass(), force);
  AddForce(force, mode);
  if (mode == ForceMode::Force || mode == ForceMode::Impulse) {
    AddTorque(torque, mode);
  } else {
    // Mass-independent modes scale the torque by the same mass the force was scaled by.
    AddTorque(torque * mass_,
              mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse);
  }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (RefuseNonFinite(torque, *this, "torque") || isKinematic_) return;
  // Copies Bullet's matrix into glm's, which is indexed column first, hence the swapped indices.
  // Without a body the result is zero, so an impulse torque leaves the stored spin unchanged.
  auto worldInverseInertia = [this]() -> glm::mat3 {
    if (!body_) return glm::mat3(0.0f);
    const btMatrix3x3& m = body_->getInvInertiaTensorWorld();
    glm::mat3 out;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) out[c][r] = m[r][c];
    return out;
  };
  switch (mode) {
    case ForceMode::Force:
      pendingTorque_ += torque;
      break;
    case ForceMode::Acceleration:
      // The torque that gives this angular acceleration, spread over the next step.
      pendingTorque_ += WorldInertia() * torque;
      break;
    case ForceMode::Impulse:
      SetAngularVelocity(angularVelocity() + worldInverseInertia() * torque);
      break;
    case ForceMode::VelocityChange:
      SetAngularVelocity(angularVelocity() + torque);
      break;
  }
}

glm::mat3 Rigidbody::WorldInertia() const {
  if (!body_) return glm::mat3(0.0f);
  btVector3 inv = body_->getInvInertiaDiagLocal();
  glm::mat3 local(0.0f);
  // Bullet keeps the inverse inertia, with 0 for an axis that cannot be turned; such an axis
  // yields 0 here instead of a division by zero.
  for (int i = 0; i < 3; ++i) local[i][i] = inv[i] > 0 ? 1.0f / inv[i] : 0.0f;
  glm::mat3 r = glm::mat3_cast(rotation());
  // R · I · Rᵀ turns the diagonal inertia from the body's axes to world axes, the frame in which
  // torques are given.
  return r * local * glm::transpose(r);
}

void Rigidbody::MovePosition(const Vec3& position) {
  if (RefuseNonFinite(position, *this, "position")) return;
  pendingPosition_ = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (RefuseInvalidRotation(rotation, *this)) return;
  pendingRotation_ = glm::normalize(rotation);
}

void Rigidbody::PlaceAtRest(const Vec3& position, const Quat& rotation) {
  if (RefuseNonFinite(position, *this, "position") || RefuseInvalidRotation(rotation, *this))
    return;
  const Quat q = glm::normalize(rotation);
  pendingPosition_.reset();
  pendingRotation_.reset();
  pendingForce_ = pendingTorque_ = Vec3(0.0f);
  velocity_ = angularVelocity_ = Vec3(0.0f);
  transform()->SetPositionAndRotation(position, q);
  // Recording the pose as the Transform reports it stops the next BeforeStep from taking this
  // placement for a new teleport.
  syncedPosition_ = transform()->position();
  syncedRotation_ = transform()->rotation();
  if (body_) {
    SetBodyPose(position, q);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->activate(true);
  }
  // Comes last because it reads rotation(), which must already give the new pose. Without it
  // HoldFrozenAngles would turn the body back to the old angles.
  RecordFrozenAngles();
}

void Rigidbody::OnEnable() {
  scene()->System<PhysicsWorld>().AddBody(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(this);
}

// ---- engine side ----

void Rigidbody::CreateBody() {
  // The compound starts empty and gets its shapes through AttachCollider. The inertia passed below
  // is a placeholder that UpdateMassProperties replaces before the body enters the world.
  compound_ = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(),
                                                btVector3(1, 1, 1));
  body_ = std::make_unique<btRigidBody>(info);
  // The pointer and index let code that holds a bare Bullet object tell that it belongs to a
  // Rigidbody and get back to it.
  body_->setUserPointer(this);
  body_->setUserIndex(PhysicsWorld::kBodyObject);
  // The body never falls asleep, so forces and velocities set at any time take effect without
  // waking it first.
  body_->setActivationState(DISABLE_DEACTIVATION);
  // Without this flag, adding the body would overwrite its gravity with the world's and undo
  // SetUseGravity(false).
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bullet's own damping stays off because BeforeStep applies drag itself.
  body_->setDamping(0, 0);
  if (isKinematic_)
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  syncedPosition_ = transform()->position();
  syncedRotation_ = transform()->rotation();
  SetBodyPose(syncedPosition_, syncedRotation_);
  body_->setLinearVelocity(ToBt(isKinematic_ ? Vec3(0.0f) : velocity_));
  body_->setAngularVelocity(ToBt(isKinematic_ ? Vec3(0.0f) : angularVelocity_));
  UpdateMassProperties();
  ApplyConstraintsFlags();
  // Added last, once flags, mass and pose are set, since Bullet reads them on insertion. world_
  // must be assigned before this method is called.
  world_->dynamics().addRigidBody(body_.get(), world_->GroupOf(this), world_->MaskOf(this));
}

void Rigidbody::DestroyBody() {
  if (!body_) return;
  // Saved so that reads still work without a body and a later CreateBody resumes with the same
  // motion.
  velocity_ = ToVec3(body_->getLinearVelocity());
  angularVelocity_ = ToVec3(body_->getAngularVelocity());
  world_->dynamics().removeRigidBody(body_.get());
  // The body points at the compound without owning it, so the body goes first. The collider list
  // is emptied too; colliders must be attached again after a new CreateBody.
  body_.reset();
  compound_.reset();
  colliders_.clear();
  // Forces and moves asked for while the body is out of the world do not pile up.
  pendingForce_ = pendingTorque_ = Vec3(0.0f);
  pendingPosition_.reset();
  pendingRotation_.reset();
}

void Rigidbody::Reinsert() {
  if (!body_) return;
  world_->dynamics().removeRigidBody(body_.get());
  world_->dynamics().addRigidBody(body_.get(), world_->GroupOf(this), world_->MaskOf(this));
}

void Rigidbody::AttachCollider(Collider* c) {
  // Attaching the same collider twice must not list it twice, or its shape would count double in
  // the mass split. The compound is rebuilt either way.
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end())
    colliders_.push_back(c);
  RebuildCompound();
}

void Rigidbody::DetachCollider(Collider* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  RebuildCompound();
}

btTransform Rigidbody::ChildTransform(const Collider* c) const {
  Vec3 p;
  Quat q;
  c->WorldFrame(p, q);
  // The collider's world frame expressed relative to the body's, whose origin is the centre of
  // mass. The result is right only while the Transform and the body agree on the pose.
  return body_->getWorldTransform().inverse() * ToBt(p, q);
}

void Rigidbody::RebuildCompound() {
  if (!body_) return;
  while (compound_->getNumChildShapes() > 0)
    compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
  // Children are added in the order of colliders_, and UpdateChildTransforms relies on that to
  // match them by index.
  for (Collider* c : colliders_) compound_->addChildShape(ChildTransform(c), c->shape());
  UpdateMassProperties();
  // A new set of shapes invalidates Bullet's cached contact pairs of this body.
  Reinsert();
}

void Rigidbody::UpdateChildTransforms(bool force) {
  bool changed = false;
  for (int i = 0; i < compound_->getNumChildShapes(); ++i) {
    btTransform local = ChildTransform(colliders_[i]);
    const btTransform& old = compound_->getChildTransform(i);
    // The limits are squared: 1e-12 means a shift of a micrometre. Smaller differences are
    // rounding from the trip through world space and would cause a bounds update at each step.
    if (!force && (local.getOrigin() - old.getOrigin()).length2() < 1e-12f &&
        (local.getRotation() - old.getRotation()).length2() < 1e-12f)
      continue;
    // Passing false postpones the compound's bounds, which are then recomputed once after the loop
    // and not per child.
    compound_->updateChildTransform(i, local, false);
    changed = true;
  }
  if (changed) {
    compound_->recalculateLocalAabb();
    if (body_->getBroadphaseHandle()) world_->dynamics().updateSingleAabb(body_.get());
  }
}

btVector3 Rigidbody::CompoundInertia() const {
  // Each shape's share of the mass goes by the volume of its bounds; its own inertia is moved
  // to the centre of mass (parallel axes). Bullet takes the diagonal only, which is exact for
  // the usual symmetric bodies.
  int n = compound_->getNumChildShapes();
  std::vector<float> volume(n);
  float total = 0.0f;
  for (int i = 0; i < n; ++i) {
    btVector3 lo, hi;
    compound_->getChildShape(i)->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    // The floor gives a shape with no thickness a small share of the mass and keeps the total
    // above zero. Volumes of 1 and 3 in a 200 kg body get 50 kg and 150 kg.
    volume[i] = std::max(e.x() * e.y() * e.z(), 1e-9f);
    total += volume[i];
  }
  glm::mat3 sum(0.0f);
  for (int i = 0; i < n; ++i) {
    float m = mass_ * volume[i] / total;
    btVector3 own;
    compound_->getChildShape(i)->calculateLocalInertia(m, own);
    const btTransform& t = compound_->getChildTransform(i);
    glm::mat3 r = glm::mat3_cast(ToQuat(t.getRotation()));
    glm::mat3 diag(0.0f);
    for (int k = 0; k < 3; ++k) diag[k][k] = own[k];
    Vec3 d = ToVec3(t.getOrigin());
    // The shape's inertia turned into the body's axes, plus the parallel-axis term. A shape offset
    // by (0, 1, 0) adds m about x and z and nothing about y. Without shapes the sum stays zero and
    // UpdateMassProperties falls back.
    sum += r * diag * glm::transpose(r) +
           m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
  }
  return btVector3(sum[0][0], sum[1][1], sum[2][2]);
}

void Rigidbody::UpdateMassProperties() {
  if (isKinematic_) {
    body_->setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia = CompoundInertia();
    // A body without shapes (or a flat one) still needs to turn: use a 1 m cube's inertia.
    float fallback = mass_ / 6.0f;
    // Each axis is judged by itself. The negated comparison also catches NaN. A 150 kg body gets
    // 25 on an axis whose inertia is 0.00015 or less.
    for (int i = 0; i < 3; ++i)
      if (!(inertia[i] > 1e-6f * mass_)) inertia[i] = fallback;
    body_->setMassProps(mass_, inertia);
  }
  // setMassProps changes the local inertia alone; this refreshes the world-space inverse that
  // AddTorque and the solver read.
  body_->updateInertiaTensor();
  bool gravity = useGravity_ && !isKinematic_;
  // Bullet turns this acceleration into a force with the current mass, so it follows setMassProps.
  body_->setGravity(gravity ? ToBt(world_->gravity()) : btVector3(0, 0, 0));
}

void Rigidbody::SetBodyPose(const Vec3& objectPosition, const Quat& objectRotation, bool teleport) {
  // Converts from the object's origin to the centre of mass, the reverse of position().
  btTransform t = ToBt(objectPosition + objectRotation * centerOfMass_, objectRotation);
  if (teleport) {
    body_->setCenterOfMassTransform(t);
    // For a kinematic body the call above leaves the old pose as the interpolation pose, and
    // Bullet would derive a velocity from the jump. Setting both to the same pose makes the
    // teleport motionless.
    body_->setInterpolationWorldTransform(t);
  } else {
    body_->setWorldTransform(t);
  }
  // A body outside the dynamics world has no broadphase handle and nothing to refresh, as when
  // CreateBody sets the first pose.
  if (world_ && body_->getBroadphaseHandle()) world_->dynamics().updateSingleAabb(body_.get());
}

void Rigidbody::RecordFrozenAngles() {
  Vec3 euler = EulerFromQuat(rotation());
  for (int axis = 0; axis < 3; ++axis)
    if (HasFlag(constraints_, kRotationAxes[axis])) frozenEuler_[axis] = euler[axis];
}

void Rigidbody::TeleportFromTransform() {
  Vec3 p = transform()->position();
  Quat q = transform()->rotation();
  // The comparison is exact: the synced pose is what the Transform returned after the last write,
  // so any difference means that other code moved the object, directly or through a parent.
  if (p == syncedPosition_ && q == syncedRotation_) return;
  SetBodyPose(p, q);
  syncedPosition_ = p;
  syncedRotation_ = q;
  RecordFrozenAngles();
}

void Rigidbody::ApplyPendingMoves() {
  if (!pendingPosition_ && !pendingRotation_) return;
  // A missing half comes from the body's present pose. A rotation alone thus turns the object
  // about its own origin, not about its centre of mass.
  Vec3 p = pendingPosition_.value_or(position());
  Quat q = pendingRotation_.value_or(rotation());
  pendingPosition_.reset();
  pendingRotation_.reset();
  SetBodyPose(p, q, !isKinematic_);
  transform()->SetPositionAndRotation(p, q);
  syncedPosition_ = transform()->position();
  syncedRotation_ = transform()->rotation();
  RecordFrozenAngles();
}

void Rigidbody::BeforeStep(float dt) {
  // The order matters: a moved Transform is taken over first, so that a pending move fills its
  // missing half from the new pose, and child shapes are placed once body and Transform agree.
  TeleportFromTransform();
  ApplyPendingMoves();
  UpdateChildTransforms(false);
  if (!isKinematic_) {
    // Dividing instead of subtracting cannot reverse the motion, however large the drag. With drag
    // 0.5 and a step of 0.02 s, 10 m/s becomes 10 / 1.01, about 9.9.
    body_->setLinearVelocity(body_->getLinearVelocity() / (1.0f + drag_ * dt));
    body_->setAngularVelocity(body_->getAngularVelocity() / (1.0f + angularDrag_ * dt));
    body_->applyCentralForce(ToBt(pendingForce_));
    body_->applyTorque(ToBt(pendingTorque_));
    ConstrainVelocity();
  }
  // Cleared for kinematic bodies as well, so nothing queued carries over to a later step.
  pendingForce_ = pendingTorque_ = Vec3(0.0f);
  // Taken after drag and the constraint but before Bullet integrates the queued forces and solves
  // contacts. StepStartPointVelocity works from these three values.
  stepStartVelocity_ = velocity();
  stepStartAngularVelocity_ = angularVelocity();
  stepStartCentre_ = worldCenterOfMass();
}

void Rigidbody::ConstrainVelocity() {
  // HasFlag is true when any bit matches, so one frozen rotation axis is enough to go on.
  if (!HasFlag(constraints_, RigidbodyConstraints::FreezeRotation) || isKinematic_) return;
  Vec3 w = ToVec3(body_->getAngularVelocity());
  Quat q = rotation();
  Vec3 euler = EulerFromQuat(q);
  float pitch = SignedDegrees(euler.x);
  // The world-space axes about which the pitch, yaw and roll angles turn: with
  // R = yaw * pitch * roll, w = pitch' * (yaw·x) + yaw' * y + roll' * (yaw·pitch·z).
  glm::mat3 axes(AngleAxis(euler.y, Up()) * Right(), Up(),
                 QuatFromEuler(Vec3(pitch, euler.y, 0.0f)) * Forward());
  float det = glm::determinant(axes);
  // The determinant's size is the cosine of the pitch, so 0.05 is reached about 3 degrees from
  // vertical. Closer than that the inverse would blow small spins up into huge angle rates.
  if (std::fabs(det) > 0.05f) {
    // Splits the spin into pitch, yaw and roll rates, drops the frozen ones and recombines the
    // rest. Clearing components of w directly would also remove part of the free turns.
    Vec3 rates = glm::inverse(axes) * w;
    for (int axis = 0; axis < 3; ++axis)
      if (HasFlag(constraints_, kRotationAxes[axis])) rates[axis] = 0.0f;
    w = axes * rates;
  } else {
    // Pointing straight up or down the angles are degenerate: stop turning about the body's
    // own frozen axes instead.
    const Vec3 local[3] = {Right(), Up(), Forward()};
    for (int axis = 0; axis < 3; ++axis) {
      if (!HasFlag(constraints_, kRotationAxes[axis])) continue;
      Vec3 a = q * local[axis];
      w -= glm::dot(w, a) * a;
    }
  }
  body_->setAngularVelocity(ToBt(w));
}

void Rigidbody::HoldFrozenAngles() {
  if (!HasFlag(constraints_, RigidbodyConstraints::FreezeRotation) || isKinematic_) return;
  Quat q = rotation();
  Vec3 euler = EulerFromQuat(q);
  // Stops well before the limit in ConstrainVelocity: near vertical, yaw and roll trade places,
  // and restoring one of them could swing the body round.
  if (std::fabs(SignedDegrees(euler.x)) > 80.0f) return;  // too close to the degenerate pose
  for (int axis = 0; axis < 3; ++axis)
    if (HasFlag(constraints_, kRotationAxes[axis])) euler[axis] = frozenEuler_[axis];
  // Turn about the centre of mass so that the correction adds no motion of its own.
  btTransform t = body_->getWorldTransform();
  t.setRotation(ToBt(QuatFromEuler(euler)));
  // Corrects the angle alone; the velocities stay as they are, and the origin is untouched.
  body_->setWorldTransform(t);
}

Vec3 Rigidbody::StepStartPointVelocity(const Vec3& worldPoint) const {
  return stepStartVelocity_ + glm::cross(stepStartAngularVelocity_, worldPoint - stepStartCentre_);
}

void Rigidbody::AfterStep() {
  // A kinematic body gets its pose from code, and ApplyPendingMoves has already written it to the
  // Transform.
  if (isKinematic_) return;
  transform()->SetPositionAndRotation(position(), rotation());
  // Read back after the write, so that TeleportFromTransform finds no difference at the next step
  // unless code moves the object in between.
  syncedPosition_ = transform()->position();
  syncedRotation_ = transform()->rotation();
}

}  // namespace engine
