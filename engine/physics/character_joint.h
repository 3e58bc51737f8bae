// CharacterJoint: a ball joint with limits that holds a ragdoll limb to the body it hangs from.
//
// It sits on an object with a Rigidbody and joins that body to connectedBody at the object's
// origin (where the limb hangs from its parent). The joint's rest pose is how the two bodies
// stand when the joint first takes hold, at the first physics step with both bodies in the
// world, so a limb built in its riding pose keeps that pose as its neutral. From there the
// limb may swing up to swingLimit degrees away from its hanging axis (the object's -Y) and
// twist about that axis by up to twistLimit degrees. Two bodies joined this way never collide
// with each other, so limbs may overlap at the joint. Between two kinematic bodies the joint
// has no effect; it acts as soon as either is dynamic.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class btConeTwistConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class CharacterJoint : public Component {
 public:
  CharacterJoint();
  ~CharacterJoint() override;

  Rigidbody* connectedBody() const { return connected_.get(); }
  void SetConnectedBody(Rigidbody* body);
  // Degrees, limited to 0..180; a new limit applies at once to a joint that holds.
  float swingLimit() const { return swingLimit_; }
  void SetSwingLimit(float degrees);
  float twistLimit() const { return twistLimit_; }
  void SetTwistLimit(float degrees);

  // True while the joint is in the world, acting between its two bodies.
  bool holding() const { return constraint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

  // Engine side, used by the physics world.
  // Takes hold if both bodies are in `world`; otherwise tries again at the next step.
  void TryHold(PhysicsWorld& world);
  // Leaves the world (a joined body is about to go); the joint takes hold again later.
  void Release();
  bool Joins(const Rigidbody* body) const;

 private:
  void ApplyLimits();
  void WarnOnce(const char* problem);

  Ref<Rigidbody> connected_;
  float swingLimit_ = 45.0f;
  float twistLimit_ = 20.0f;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btConeTwistConstraint> constraint_;
  const Rigidbody* heldOwn_ = nullptr;
  const Rigidbody* heldConnected_ = nullptr;
  bool warned_ = false;
};

}  // namespace engine
