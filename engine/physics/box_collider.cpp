#include "engine/physics/box_collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_math.h"

namespace engine {

namespace {
constexpr float kMinExtent = 0.001f;
}

void BoxCollider::SetSize(const Vec3& size) {
  size_ = glm::max(glm::abs(size), Vec3(kMinExtent));
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale, bool) const {
  Vec3 half = glm::max(size_ * glm::abs(scale), Vec3(kMinExtent)) * 0.5f;
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps the margin inside a box, but a thin plate needs a margin thinner than itself.
  float smallest = glm::min(half.x, glm::min(half.y, half.z));
  if (smallest < shape->getMargin()) shape->setMargin(smallest * 0.5f);
  return shape;
}

}  // namespace engine
