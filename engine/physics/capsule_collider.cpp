/*
 * Turns a radius, a full height and an axis into a Bullet capsule. The setters store cleaned,
 * unscaled sizes and report the change, and BuildShape applies the scale it is given.
 */
#include "engine/physics/capsule_collider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {

namespace {
constexpr float kMinSize = 0.001f;

float Sanitised(float v) {
  // A negative size loses its sign; NaN and infinity become the minimum.
  return std::isfinite(v) ? std::max(std::fabs(v), kMinSize) : kMinSize;
}
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
  radius_ = Sanitised(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = Sanitised(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  direction_ = axis;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale, bool) const {
  Vec3 s = glm::abs(scale);
  int axis = static_cast<int>(direction_);
  float along = s[axis];
  // A capsule has to stay round, so the larger of the two cross scales sets its radius.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float radius = std::max(radius_ * across, kMinSize);
  // Bullet takes the length between the cap centres: radius 0.5 and height 2 give 1, while height
  // 0.8 gives 0, a sphere.
  float cylinder = std::max(height_ * along - 2.0f * radius, 0.0f);
  switch (direction_) {
    case Axis::X:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Axis::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case Axis::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

}  // namespace engine
