// SphereCollider: a sphere around the collider's centre.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  // Metres, at least 1 mm; scaled by the largest axis of the object's world scale.
  float radius() const { return radius_; }
  void SetRadius(float radius);

  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool onBody) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
