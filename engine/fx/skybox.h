// Skybox: a sky material for the camera on the same object; when it holds one, that camera
// shows it instead of the scene's RenderSettings sky.
#pragma once

#include "engine/core/component.h"
#include "engine/fx/sky_material.h"

namespace engine {

class Skybox : public Component {
 public:
  SkyMaterialPtr material;
};

}  // namespace engine
