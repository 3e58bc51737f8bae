/*
 * Holds two rigid bodies together with a Bullet cone-twist constraint. OnEnable registers the
 * joint with the physics world, TryHold builds the constraint once both bodies are there, and
 * Release takes it out without unregistering, so a later TryHold can build it again. The limits
 * are kept in the component and copied to the constraint by ApplyLimits, both when they are set
 * and when the joint takes hold.
 */
#include "engine/physics/character_joint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

// A NaN or infinite angle yields the fallback, for which the setters pass the current limit, so
// bad input changes nothing.
float Limit(float degrees, float fallback) {
  return std::isfinite(degrees) ? std::clamp(degrees, 0.0f, 180.0f) : fallback;
}

// Bullet's cone twists about the frame's x axis; the limb hangs along its object's -y.
btTransform JointFrameInBody(const btRigidBody& body, const Vec3& pivot, const Quat& objectRot) {
  // Turning by -90 degrees about z carries (1, 0, 0) to (0, -1, 0), the limb's axis.
  const Quat xToDown = AngleAxis(-90.0f, Vec3(0.0f, 0.0f, 1.0f));
  return body.getWorldTransform().inverse() * ToBt(pivot, objectRot * xToDown);
}

}  // namespace

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
  Release();
  if (world_) world_->RemoveJoint(this);
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
  if (connected_ == body) return;
  Release();
  connected_ = body;
  // A new body may bring a new problem, so one more warning is allowed.
  warned_ = false;
}

void CharacterJoint::SetSwingLimit(float degrees) {
  swingLimit_ = Limit(degrees, swingLimit_);
  ApplyLimits();
}

void CharacterJoint::SetTwistLimit(float degrees) {
  twistLimit_ = Limit(degrees, twistLimit_);
  ApplyLimits();
}

void CharacterJoint::OnEnable() {
  world_ = &scene()->System<PhysicsWorld>();
  world_->AddJoint(this);
}

void CharacterJoint::OnDisable() {
  // Release needs world_ to take the constraint out of Bullet's world before destroying it, so
  // world_ is cleared last.
  Release();
  if (world_) world_->RemoveJoint(this);
  world_ = nullptr;
}

void CharacterJoint::TryHold(PhysicsWorld& world) {
  if (constraint_) return;
  Rigidbody* own = GetComponent<Rigidbody>();
  Rigidbody* other = connected_.get();
  if (!own) return WarnOnce("has no rigid body on its object");
  if (!other) return WarnOnce("has no connected body");
  if (other == own) return WarnOnce("is connected to its own body");
  if (own->world() != &world || other->world() != &world || !own->body() || !other->body())
    return;  // a body is out of the world for now
  const Vec3 pivot = transform()->position();
  const Quat rotation = transform()->rotation();
  // Both frames describe the same world pivot and rotation, so the pose at this moment counts as
  // zero swing and zero twist.
  constraint_ = std::make_unique<btConeTwistConstraint>(
      *own->body(), *other->body(), JointFrameInBody(*own->body(), pivot, rotation),
      JointFrameInBody(*other->body(), pivot, rotation));
  ApplyLimits();
  world.dynamics().addConstraint(constraint_.get(), /*disableCollisionsBetweenLinkedBodies=*/true);
  heldOwn_ = own;
  heldConnected_ = other;
}

void CharacterJoint::Release() {
  if (!constraint_) return;
  if (world_) world_->dynamics().removeConstraint(constraint_.get());
  constraint_.reset();
  heldOwn_ = heldConnected_ = nullptr;
}

bool CharacterJoint::Joins(const Rigidbody* body) const {
  // The bodies recorded by TryHold decide, not connected_; a joint that isn't holding joins
  // nothing.
  return constraint_ && (body == heldOwn_ || body == heldConnected_);
}

void CharacterJoint::ApplyLimits() {
  if (!constraint_) return;
  const float swing = glm::radians(swingLimit_);
  constraint_->setLimit(swing, swing, glm::radians(twistLimit_));
}

void CharacterJoint::WarnOnce(const char* problem) {
  if (warned_) return;
  warned_ = true;
  Log::Warning("joint on '" + gameObject()->Path() + "' " + problem + "; it holds nothing");
}

}  // namespace engine
