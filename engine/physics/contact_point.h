// ContactPoint: one point of a collision contact, in world space.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider;

struct ContactPoint {
  Vec3 point{0.0f};
  // Points away from the other collider, towards the object that receives the contact.
  Vec3 normal{0.0f, 1.0f, 0.0f};
  // Negative while the shapes overlap.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace engine
