/*
 * Ray casts and transform syncs look up the active scene on each call and forward to its
 * PhysicsWorld, so no world pointer outlives a scene change.
 */
#include "engine/physics/physics.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit* hit) {
  Scene* scene = ActiveScene();
  if (!scene) return false;
  return scene->System<PhysicsWorld>().Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                      uint32_t layerMask) {
  return Raycast(origin, direction, maxDistance, layerMask, hit);
}

void Physics::SyncTransforms() {
  if (Scene* scene = ActiveScene()) scene->System<PhysicsWorld>().SyncTransforms();
}

uint32_t Physics::LayerMask(std::initializer_list<int> layers) {
  uint32_t mask = 0;
  // Layers 0 and 3 give 1 | 8 = 9; the range test matters because shifting a 32-bit value by a
  // negative count or by 32 is undefined.
  for (int layer : layers)
    if (layer >= 0 && layer < 32) mask |= 1u << layer;
  return mask;
}

}  // namespace engine
