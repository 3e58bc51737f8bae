// RideFigure: the parts of a drawn bike and rider that a recorded ride moves: the bike's root,
// its frame, wheels and handlebar, and the rider. The ghost and the replay each pose one.
//
// The figure is looks only: content builds it from meshes with no collider and no rigid body,
// so it never touches the course or sets off a trigger. A missing part is left alone.
#pragma once

#include "game/ride/ride_sample.h"

namespace engine {
class Transform;
}

class RideFigure {
 public:
  engine::Transform* root = nullptr;
  engine::Transform* body = nullptr;
  engine::Transform* frontWheel = nullptr;
  engine::Transform* backWheel = nullptr;
  engine::Transform* handlebar = nullptr;
  engine::Transform* rider = nullptr;

  void Pose(const RideSample& sample) const;
  void SetVisible(bool visible) const;
  bool visible() const;
};
