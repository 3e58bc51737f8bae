// SceneLook: the lighting and sky of a frame: one directional sun, the three ambient colours
// used as a hemisphere term (sky above, equator at the horizon, ground below), the sky
// gradient and the distance fog, which fades to the sky's horizon colour so that far pieces
// melt into the sky. The defaults are a clear afternoon.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct SceneLook {
  Vec3 sunDirection = glm::normalize(Vec3(-0.35f, -0.8f, 0.45f));  // the way the light travels
  Vec3 sunColor{1.0f, 0.96f, 0.88f};                               // colour times intensity
  Vec3 ambientSky{0.55f, 0.63f, 0.75f};
  Vec3 ambientEquator{0.45f, 0.47f, 0.5f};
  Vec3 ambientGround{0.25f, 0.23f, 0.2f};
  Vec3 skyTop{0.22f, 0.45f, 0.82f};
  Vec3 skyHorizon{0.7f, 0.82f, 0.93f};
  Vec3 skyBottom{0.42f, 0.45f, 0.48f};
  // Fog reaches about 63% at 1 / fogDensity metres (squared exponential).
  float fogDensity = 1.0f / 320.0f;
};

}  // namespace engine
