/*
 * Looks the settings up among a scene's systems; Active gives null instead of creating any when no
 * scene is active.
 */
#include "engine/fx/render_settings.h"

#include "engine/core/scene.h"

namespace engine {

RenderSettings& RenderSettings::Of(Scene& scene) {
  return scene.System<RenderSettings>();
}

RenderSettings* RenderSettings::Active() {
  Scene* scene = ActiveScene();
  return scene ? &scene->System<RenderSettings>() : nullptr;
}

}  // namespace engine
