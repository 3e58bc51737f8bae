// Camera: a view into the scene for the renderer (field of view in degrees, vertical; clip
// planes in metres). The enabled camera on an active object tagged "MainCamera" is the main
// one; without such a tag, the first enabled camera is.
#pragma once

#include "engine/core/component.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.1f;
  float farClipPlane = 1000.0f;
  // Drawn later cameras land on top; the renderer sorts by depth.
  float depth = 0.0f;

  // The camera the game is seen through, or nullptr.
  static Camera* main();
};

}  // namespace engine
