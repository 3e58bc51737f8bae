// RaycastRegion: many rays in one small box of the active scene's physics world.
//
// Every ray cast walks the broadphase's trees; a scan that casts dozens of short rays in one
// spot (a look across a track, probe by probe) walks them once here instead: the objects whose
// bounds meet the box are gathered when the region is made, and each ray that stays inside the
// box is tested against those alone, with the same result as Physics::Raycast. A ray that
// leaves the box is cast against the whole world. Make a region, cast, and let it go before the
// next physics step: it does not follow bodies that move.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class PhysicsWorld;
struct RayCandidate;

class RaycastRegion {
 public:
  // The box [min, max] (world metres) of the active scene; an empty region without one.
  RaycastRegion(const Vec3& min, const Vec3& max, uint32_t layerMask = Physics::kAllLayers);
  ~RaycastRegion();
  RaycastRegion(const RaycastRegion&) = delete;
  RaycastRegion& operator=(const RaycastRegion&) = delete;

  // As Physics::Raycast with the region's layer mask.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit,
               float maxDistance = std::numeric_limits<float>::infinity()) const;

  // True when the box [min, max] lies in the region and the one object whose bounds meet it is
  // `collider`, a box collider. A box is convex: two parallel rays in there that meet the same
  // face of it tell every ray between them, which meets that face at the point between.
  bool OnlyBoxIn(const Vec3& min, const Vec3& max, const Collider* collider) const;

 private:
  bool Holds(const Vec3& p) const;

  const PhysicsWorld* world_ = nullptr;
  Vec3 min_, max_;
  uint32_t layerMask_;
  std::vector<RayCandidate> candidates_;
};

}  // namespace engine
