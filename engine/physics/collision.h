// Collision: what OnCollisionEnter receives when two solid colliders start touching.
//
// Seen from the receiving side: `collider` is the other collider, `rigidbody` its body (null
// for a static collider). The pointers are valid for the duration of the callback only; keep
// a Ref<> to hold on to anything.
#pragma once

#include <vector>

#include "engine/physics/contact_point.h"

namespace engine {

class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  std::vector<ContactPoint> contacts;
  // Velocity of the other side minus this side's, at the first contact point, in m/s.
  Vec3 relativeVelocity{0.0f};
};

}  // namespace engine
