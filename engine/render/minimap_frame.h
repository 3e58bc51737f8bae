// MinimapFrame: the square of the course a minimap widget shows: its centre, the heading that
// points up the map and its width in metres (see MinimapView for where they come from).
#pragma once

#include "engine/core/math.h"

namespace engine {

class Camera;
class MinimapView;
class Scene;

struct MinimapFrame {
  Vec3 center{0.0f};
  float heading = 0.0f;
  float metresAcross = 100.0f;

  static MinimapFrame Of(const MinimapView& view);
  // True when `camera` feeds one of the scene's active minimap widgets.
  static bool FeedsAMinimap(const Camera& camera, Scene& scene);
};

}  // namespace engine
