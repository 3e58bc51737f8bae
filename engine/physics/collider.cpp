/*
 * Ties a collider to the physics world's record of it. Enabling adds it and disabling or
 * destruction removes it, while a property change asks for a rebuild through ShapeChanged. With
 * world_ null, a change is only stored.
 */
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (owner_) return owner_;
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() {
  scene()->System<PhysicsWorld>().AddCollider(this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(this);
}

void Collider::WorldFrame(Vec3& position, Quat& rotation) const {
  const Transform* t = transform();
  rotation = t->rotation();
  // The offset is scaled before it is turned: centre (1, 0, 0) at scale 2 lands 2 m along the
  // object's rotated x axis.
  position = t->position() + rotation * (center_ * t->lossyScale());
}

void Collider::ShapeChanged() {
  if (world_) world_->RebuildCollider(this);
}

}  // namespace engine
