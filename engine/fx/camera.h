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
  // Surfaces nearer than this (metres) fade out, in a fine dither, and are gone at a third of
  // it: a coin or a post that passes the lens shows as a glimpse, never as a wall across the
  // picture. 0 draws everything down to the near plane.
  float nearFadeDistance = 0.0f;

  // The camera the game is seen through, or nullptr.
  static Camera* main();
};

}  // namespace engine
