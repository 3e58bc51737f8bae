// Transform: an object's place in the hierarchy and its pose.
//
// Each GameObject owns exactly one Transform. The local pose (position, rotation, scale) is
// stored; the world matrix, its inverse and the world rotation are derived from the parents and
// kept until the pose stamp says that this transform or one above it changed, so asking for
// them many times a frame costs a walk up the stamps rather than the matrix products.
#pragma once

#include <cstdint>

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents this transform (nullptr makes it a root). With `worldPositionStays` the world
  // pose is kept; otherwise the local pose is kept. Refuses to create a cycle.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  // A direct child by name, or a descendant by a slash-separated path ("Panel/Button").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root();

  // Local pose.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
  }
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& e) {
    localRotation_ = QuatFromEuler(e);
    Touch();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
  }

  // World pose.
  Vec3 position() const;
  void SetPosition(const Vec3& p);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const Vec3& e) { SetRotation(QuatFromEuler(e)); }
  Vec3 lossyScale() const;
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

  const Mat4& localToWorldMatrix() const;
  const Mat4& worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  // Directions are rotated only (scale does not apply).
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const;

  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  // Rotates by Euler degrees about the local axes (the object's own frame).
  void Rotate(const Vec3& eulerDegrees);
  // Rotates the transform about `axis` through the world `point` by `degrees`.
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  // Turns the transform so that its forward points at `target`.
  void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

  // Changes to the world pose, for caches of it: a number that is different after any change
  // to the local pose or the parent of this transform or of any transform above it (every
  // change takes a new, larger number, and this is the largest along the chain).
  uint64_t PoseStamp() const;
  // Changes to the hierarchy, for caches of what lies above an object: a number that changes
  // whenever any transform gets a new parent.
  static uint64_t HierarchyStamp() { return s_hierarchyStamp_; }

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();
  void Touch() { stamp_ = ++s_lastStamp_; }
  // The derived world pose, each part valid while its stamp equals the pose stamp.
  struct WorldCache {
    uint64_t matrixStamp = 0;
    uint64_t inverseStamp = 0;
    uint64_t rotationStamp = 0;
    Mat4 matrix{1.0f};
    Mat4 inverse{1.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  static inline uint64_t s_lastStamp_ = 0;
  static inline uint64_t s_hierarchyStamp_ = 0;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  // Starts above every cache's stamp (0), so a fresh transform's cache reads as stale.
  uint64_t stamp_ = ++s_lastStamp_;
  mutable WorldCache world_;
};

}  // namespace engine
