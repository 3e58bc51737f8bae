/*
 * Keeps a tree of local poses and derives world poses from it on demand. Setters convert world
 * values into the parent's space, store them locally and call Touch. Getters compare PoseStamp
 * with the stamp saved beside each cached matrix or rotation and recompute when they differ, so
 * any code that writes a local field directly must call Touch afterwards.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Takes the first child of each name and does not go back: with two children "Pause", of which
// only the second has "Resume", "Pause/Resume" gives null. An empty path returns this transform.
// Activity is not checked.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// A transform counts as its own child here, which is also how SetParent refuses to attach one to
// itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// The largest stamp on the way up to the root: own 5, parent 9, grandparent 7 gives 9. A moved
// ancestor thus outdates the caches below it without visiting its descendants.
uint64_t Transform::PoseStamp() const {
  uint64_t stamp = stamp_;
  for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->stamp_);
  return stamp;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  parent_ = nullptr;
  ++s_hierarchyStamp_;
  // The local pose is unchanged, but the world pose no longer includes the parent, so the caches
  // must be outdated.
  Touch();
  owner_->RefreshActiveInHierarchy();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  bool wasActive = owner_->activeInHierarchy();
  // World values are read while the old parent is still attached; after DetachFromParent they
  // would be the bare local ones.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  ++s_hierarchyStamp_;
  Touch();
  if (parent_) parent_->children_.push_back(this);
  owner_->RefreshActiveInHierarchy();
  if (worldPositionStays) {
    SetPositionAndRotation(worldPos, worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // Dividing by the absolute value and multiplying by the sign keeps mirrored parents right:
    // world scale 2 under a parent of -4 gives -0.5. The lower bound avoids dividing by zero; a
    // parent axis of 0 gives a local scale of 0.
    localScale_ = worldScale / glm::max(glm::abs(ps), Vec3(1e-9f)) * glm::sign(ps);
    Touch();
  }
  owner_->OnHierarchyActivityMaybeChanged(wasActive);
}

const Mat4& Transform::localToWorldMatrix() const {
  const uint64_t stamp = PoseStamp();
  if (world_.matrixStamp != stamp) {
    // Applied right to left: scale, then rotation, then translation. The reference returned points
    // into the cache, so a later call can change what it shows.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    world_.matrix = parent_ ? parent_->localToWorldMatrix() * local : local;
    world_.matrixStamp = stamp;
  }
  return world_.matrix;
}

const Mat4& Transform::worldToLocalMatrix() const {
  const uint64_t stamp = PoseStamp();
  if (world_.inverseStamp != stamp) {
    world_.inverse = glm::inverse(localToWorldMatrix());
    world_.inverseStamp = stamp;
  }
  return world_.inverse;
}

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  const uint64_t stamp = PoseStamp();
  if (world_.rotationStamp != stamp) {
    // Built from the rotations alone, so scale in the matrices cannot distort it; normalizing
    // stops rounding errors from adding up down the chain.
    world_.rotation = glm::normalize(parent_->rotation() * localRotation_);
    world_.rotationStamp = stamp;
  }
  return world_.rotation;
}

void Transform::SetRotation(const Quat& q) {
  Quat n = glm::normalize(q);
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * n) : n;
  Touch();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

// A plain product per axis, which ignores the rotations between parent and child.
Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
  return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
  return glm::inverse(rotation()) * d;
}

void Transform::Rotate(const Vec3& eulerDegrees) {
  // Multiplying on the right turns about the object's own axes, while RotateAround multiplies on
  // the left to turn about a world axis.
  SetLocalRotation(localRotation_ * QuatFromEuler(eulerDegrees));
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = AngleAxis(degrees, axis);
  // Turning 180 degrees about y around (1,0,0) takes an object at (2,0,0) to the origin.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 dir = target - position();
  if (glm::length(dir) < 1e-9f) return;
  dir = glm::normalize(dir);
  Vec3 up = worldUp;
  // A direction parallel to `up` leaves the sideways axis undefined. Looking straight up with
  // `worldUp` (0,1,0) gives a dot product of 1, so +z is used instead.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
  // quatLookAtLH builds a rotation whose +z looks along `dir` in a left-handed frame.
  SetRotation(glm::quatLookAtLH(dir, up));
}

}  // namespace engine
