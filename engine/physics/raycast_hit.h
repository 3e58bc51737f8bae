// RaycastHit: what a ray cast reports about the nearest solid collider it hit.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;  // metres from the ray's origin
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

}  // namespace engine
