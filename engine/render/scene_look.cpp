/*
 * Builds the lighting and sky of a frame from a scene and an optional camera. It starts from the
 * struct's defaults and overwrites what the scene provides, so fogDensity keeps its default here.
 */
#include "engine/render/scene_look.h"

#include "engine/core/scene.h"
#include "engine/fx/camera.h"
#include "engine/fx/light.h"
#include "engine/fx/render_settings.h"
#include "engine/fx/skybox.h"

namespace engine {

namespace {

Vec3 Rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

}  // namespace

SceneLook SceneLook::Of(Scene& scene, const Camera* camera) {
  SceneLook look;
  for (Light* light : scene.FindObjectsOfType<Light>()) {
    if (light->type != LightType::Directional) continue;
    look.sunDirection = glm::normalize(light->transform()->forward());
    // A negative intensity counts as 0, so a light can't take brightness away.
    look.sunColor = Rgb(light->color) * std::max(light->intensity, 0.0f);
    break;
  }
  const RenderSettings& settings = RenderSettings::Of(scene);
  look.ambientSky = Rgb(settings.ambientSkyColor);
  look.ambientEquator = Rgb(settings.ambientEquatorColor);
  look.ambientGround = Rgb(settings.ambientGroundColor);
  // The camera's own sky wins only if its Skybox is enabled and has a material.
  SkyMaterialPtr sky = settings.skybox;
  if (camera)
    if (const Skybox* own = camera->GetComponent<Skybox>(); own && own->enabled() && own->material)
      sky = own->material;
  if (sky) {
    look.skyTop = Rgb(sky->zenith);
    look.skyHorizon = Rgb(sky->horizon);
    look.skyBottom = Rgb(sky->ground);
  }
  return look;
}

}  // namespace engine
