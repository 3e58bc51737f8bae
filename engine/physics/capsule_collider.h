// CapsuleCollider: a cylinder with hemispherical ends along one local axis.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  // Metres. The height is the full length including both caps; a height below twice the
  // radius gives a sphere.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  Axis direction() const { return direction_; }
  void SetDirection(Axis axis);

  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool onBody) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace engine
