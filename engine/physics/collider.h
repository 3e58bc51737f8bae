// Collider: the base of every collision shape component.
//
// A collider takes part in the physics world while it is enabled on an active object.
// Solid colliders on an object with a Rigidbody, or on its descendants that have no body of
// their own, form that body's compound shape; a solid collider with no body above it is
// static. A trigger never pushes anything: it reports OnTriggerEnter/Exit when another
// collider starts or stops overlapping it, and ray casts pass through it.
//
// Sizes are in metres in the object's local frame and are scaled by the object's world scale
// when the shape is built. Changing a property rebuilds the shape at once.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape from the object's origin, in the object's local frame.
  Vec3 center() const { return center_; }
  void SetCenter(const Vec3& center);

  // The body this collider belongs to: the Rigidbody on its object or the nearest ancestor
  // that has one; null for a static collider.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine side, used by the physics world and Rigidbody.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool onBody) const = 0;
  // The collider's frame in world space: its object's pose moved by the scaled centre.
  void WorldFrame(Vec3& position, Quat& rotation) const;
  PhysicsWorld* world() const { return world_; }
  uint64_t serial() const { return serial_; }
  Rigidbody* owner() const { return owner_; }
  btCollisionShape* shape() const { return shape_.get(); }
  btCollisionObject* collisionObject() const { return object_.get(); }

 protected:
  // Subclasses call this when a property that shapes the collider changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  bool isTrigger_ = false;
  Vec3 center_{0.0f};

  PhysicsWorld* world_ = nullptr;
  uint64_t serial_ = 0;
  Rigidbody* owner_ = nullptr;  // nearest registered body above, also for triggers
  bool inCompound_ = false;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // static and trigger colliders only
  Vec3 syncedPosition_{0.0f};
  Quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  uint64_t syncedStamp_ = 0;  // the Transform's pose stamp when the above were taken
  Vec3 shapeScale_{1.0f};
};

}  // namespace engine
