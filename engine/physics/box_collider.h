// BoxCollider: an axis-aligned box in its object's local frame.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  // Full edge lengths in metres (not half extents); each at least 1 mm.
  Vec3 size() const { return size_; }
  void SetSize(const Vec3& size);

  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool onBody) const override;

 private:
  Vec3 size_{1.0f};
};

}  // namespace engine
