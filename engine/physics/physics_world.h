// PhysicsWorld: the scene's physics simulation, one per scene, on Bullet.
//
// Rigid bodies, colliders and wheels register here while they are enabled on active objects.
// FixedStep, called once per fixed step after every component's PhysicsStep, runs in order:
//   1. bodies and static colliders whose Transform was moved by code are teleported, pending
//      MovePosition/MoveRotation are taken, drag and the step's forces are applied; then
//      joints whose bodies are both in the world take hold;
//   2. every wheel casts its ray and applies suspension and tyre forces;
//   3. one Bullet step; the contacts are read right after it;
//   4. dynamic bodies write their pose back to their Transform;
//   5. trigger enter/exit and collision-enter callbacks, in the order the colliders were
//      registered.
// Steps 1 and 4, 2, 3 and 5 are timed as the FramePhases body sync, wheels, Bullet step and
// contacts (the contacts read inside Bullet's step count as contacts).
// A contact counts when the shapes overlap (no gap). A solid touching episode lasts until
// the shapes are more than a couple of centimetres apart, so a body resting on the ground
// does not report a new collision every time the solver lets it hover.
// Callbacks go to every component of an active object, enabled or not; a pair whose collider
// left the world before its turn is skipped, and removing a collider ends its contacts
// without an exit callback.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/physics/tyre_solver.h"

class btDiscreteDynamicsWorld;

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;
class Scene;
class Transform;
class WheelCollider;
struct RaycastHit;
struct RayCandidate;

class PhysicsWorld : public SceneSystem {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  // One world per scene; the scene creates it on first use.
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;

  // m/s²; (0, -9.81, 0) unless changed.
  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& gravity);

  // The nearest solid collider along the ray within maxDistance metres whose object's layer is
  // in layerMask. Triggers are never hit. Colliders of `ignore`'s body and of every object
  // below the body's object are skipped too. A zero direction or a negative distance hits
  // nothing.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
               RaycastHit* hit, const Rigidbody* ignore = nullptr) const;
  // Moves the colliders without a body of their own to where their Transforms now are, as the
  // next step would: a query made before the first step of a freshly built scene (or right
  // after code moved level pieces) then meets them where they stand.
  void SyncTransforms() { SyncColliderObjects(); }
  // For RaycastRegion: the objects a ray inside the box [min, max] could hit, and the same
  // query as Raycast among those alone (for a ray that stays inside that box).
  std::vector<RayCandidate> RayCandidatesIn(const Vec3& min, const Vec3& max) const;
  bool RaycastAmong(const std::vector<RayCandidate>& candidates, const Vec3& origin,
                    const Vec3& direction, float maxDistance, uint32_t layerMask,
                    RaycastHit* hit) const;

  // Engine side: registration by the components, and Bullet access for them.
  static constexpr int kBodyObject = 1;
  static constexpr int kColliderObject = 2;
  btDiscreteDynamicsWorld& dynamics();
  int GroupOf(const Rigidbody* body) const;
  int MaskOf(const Rigidbody* body) const;
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void RebuildCollider(Collider* c);
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void AddWheel(WheelCollider* wheel);
  void RemoveWheel(WheelCollider* wheel);
  void AddJoint(CharacterJoint* joint);
  void RemoveJoint(CharacterJoint* joint);
  // Lets go of the joints on a body whose Bullet frame is about to go or change; they take
  // hold again at the next step.
  void ReleaseJoints(const Rigidbody* body);
  // The registered body that a collider or wheel on this object belongs to.
  Rigidbody* BodyAbove(const Transform* t) const;
  size_t bodyCount() const { return bodies_.size(); }
  size_t colliderCount() const { return colliders_.size(); }
  size_t wheelCount() const { return wheels_.size(); }
  // Changes whenever a body joins or leaves the world, for caches of BodyAbove.
  uint64_t BodiesStamp() const { return bodiesStamp_; }
  // The wheel pass of a step on its own (FixedStep runs it; benchmarks time it).
  void UpdateWheels(float dt);

 private:
  struct Impl;
  void Attach(Collider* c);
  void Detach(Collider* c);
  void SyncColliderObjects();
  void WriteBackPoses();

  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<WheelCollider*> wheels_;
  // Kept between steps so that the wheel pass allocates nothing.
  std::vector<WheelCollider*> wheelGroup_;
  std::vector<Rigidbody*> wheelBodiesDone_;
  TyreSolver tyres_;
  uint64_t bodiesStamp_ = 1;
  std::vector<CharacterJoint*> joints_;
  uint64_t nextSerial_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
