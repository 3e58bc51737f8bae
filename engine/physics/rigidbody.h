// Rigidbody: makes its object a moving body of the physics world.
//
// The body's shape is the compound of the solid colliders on its object and on descendants
// that have no body of their own. After every physics step the body's pose is written to the
// object's Transform; a Transform moved by code teleports the body at the next step (keeping
// its velocity). A kinematic body is moved only by code and pushes dynamic bodies. The
// inertia comes from the shapes (mass shared by their volume) about the centre of mass.
//
// Units: kilograms, metres, seconds, newtons; velocities in m/s and angular velocities in
// radians per second, both in world space. The centre of mass is in the object's local frame.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/rigidbody_constraints.h"

class btCompoundShape;
class btRigidBody;
class btTransform;
class btVector3;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  // Refuses values that are not positive and finite (keeps the previous mass).
  void SetMass(float kilograms);
  // Linear and angular drag: the velocity loses drag·v per second (v *= 1 / (1 + drag·dt)).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Switching to kinematic stops the body (velocities become zero); forces added meanwhile are
  // kept and act if the body is dynamic again at the next step.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

  Vec3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(const Vec3& local);
  Vec3 worldCenterOfMass() const;

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);
  // Velocity of a world-space point moving with the body.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  // The body's pose as the physics world holds it (the object's world pose after a step).
  Vec3 position() const;
  Quat rotation() const;

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // Taken at the next physics step (the last call before the step wins). A kinematic body
  // moves there with the matching velocity, so it pushes what it meets; setting the Transform
  // instead teleports it.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);
  // Puts the body at this pose at once and stops it there: no velocity, and no force or move
  // left over for the next step, so whatever was pushing or turning it before has no say. The
  // object's Transform follows at once.
  void PlaceAtRest(const Vec3& position, const Quat& rotation);

  void OnEnable() override;
  void OnDisable() override;

  // Engine side, used by the physics world.
  btRigidBody* body() const { return body_.get(); }
  PhysicsWorld* world() const { return world_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }
  void AttachCollider(Collider* c);
  void DetachCollider(Collider* c);
  void BeforeStep(float dt);
  void ConstrainVelocity();
  void HoldFrozenAngles();
  void AfterStep();
  // A point's velocity as it was when the current step began (before contacts acted).
  Vec3 StepStartPointVelocity(const Vec3& worldPoint) const;

 private:
  friend class PhysicsWorld;

  void CreateBody();
  void DestroyBody();
  void RebuildCompound();
  void UpdateChildTransforms(bool force);
  btTransform ChildTransform(const Collider* c) const;
  void UpdateMassProperties();
  btVector3 CompoundInertia() const;
  void RecordFrozenAngles();
  glm::mat3 WorldInertia() const;
  void ApplyPendingMoves();
  void ApplyConstraintsFlags();
  void Reinsert();
  void TeleportFromTransform();
  // A teleport arrives with no motion of its own; otherwise (a kinematic body's MovePosition
  // or MoveRotation) Bullet derives the body's velocity from the move over the step.
  void SetBodyPose(const Vec3& objectPosition, const Quat& objectRotation, bool teleport = true);

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vec3 frozenEuler_{0.0f};
  Vec3 centerOfMass_{0.0f};

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> colliders_;

  Vec3 pendingForce_{0.0f};
  Vec3 pendingTorque_{0.0f};
  std::optional<Vec3> pendingPosition_;
  std::optional<Quat> pendingRotation_;
  Vec3 syncedPosition_{0.0f};
  Quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // Velocities kept while the body is not in the world, so reads and writes still work.
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  Vec3 stepStartVelocity_{0.0f};
  Vec3 stepStartAngularVelocity_{0.0f};
  Vec3 stepStartCentre_{0.0f};
};

}  // namespace engine
