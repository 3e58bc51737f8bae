// Physics: queries on the active scene's physics world, as game code writes them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>

#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  // Casts a ray from `origin` along `direction` (need not be unit length) for at most
  // `maxDistance` metres against the solid colliders whose object's layer bit is set in
  // `layerMask`; triggers are ignored. Fills `hit` (when given) with the nearest hit.
  // False when nothing is hit or no scene is active.
  static bool Raycast(const Vec3& origin, const Vec3& direction,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      uint32_t layerMask = kAllLayers, RaycastHit* hit = nullptr);
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      uint32_t layerMask = kAllLayers);

  // Brings the world's colliders without a body to where their Transforms are, for a query
  // before the first step of a scene or right after pieces were moved by code (the steps do
  // this on their own). Does nothing when no scene is active.
  static void SyncTransforms();

  // The layer mask with the bit of each given layer set (layers outside 0..31 are ignored).
  static uint32_t LayerMask(std::initializer_list<int> layers);
};

}  // namespace engine
