// RenderSettings: the look of one scene as a whole: its sky material and the three ambient
// colours lighting every surface from above, from the horizon and from below.
//
// A scene system, so every scene has exactly one set, made with defaults on first use and gone
// with the scene: scene builders fill it, weather components change it, the renderer reads it.
// A camera's Skybox component, when it has a material, shows that instead of the scene's sky.
#pragma once

#include "engine/core/color.h"
#include "engine/core/scene_system.h"
#include "engine/fx/sky_material.h"

namespace engine {

class Scene;

class RenderSettings : public SceneSystem {
 public:
  SkyMaterialPtr skybox;
  Color ambientSkyColor{0.21f, 0.23f, 0.26f, 1.0f};
  Color ambientEquatorColor{0.11f, 0.12f, 0.13f, 1.0f};
  Color ambientGroundColor{0.05f, 0.04f, 0.04f, 1.0f};

  // The settings of `scene`.
  static RenderSettings& Of(Scene& scene);
  // The settings of the active scene, or nullptr when no scene is loaded.
  static RenderSettings* Active();
};

}  // namespace engine
