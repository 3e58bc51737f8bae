// SceneLook: the lighting and sky of a frame: one directional sun, the three ambient colours
// used as a hemisphere term (sky above, equator at the horizon, ground below), the sky
// gradient and the distance fog, which fades to the sky's horizon colour so that far pieces
// melt into the sky. The defaults are a clear afternoon.
//
// Of() reads a scene: the sun is its first active directional Light (colour times intensity,
// shining along the light's forward axis); a scene without one keeps the default sun, so an
// unlit scene is still visible. The ambient colours come from its RenderSettings, and the sky
// from the camera's Skybox material, else the settings' sky material, else the default sky.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Camera;
class Scene;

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

  static SceneLook Of(Scene& scene, const Camera* camera);
};

}  // namespace engine
