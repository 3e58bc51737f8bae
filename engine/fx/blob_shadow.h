// BlobShadow: a soft dark disc drawn on the ground straight below its object (the bike, the
// rider). The renderer finds the ground by casting a ray down onto the scene's meshes, so the
// disc lies on ramps and fades as the object rises.
#pragma once

#include "engine/core/component.h"

namespace engine {

class BlobShadow : public Component {
 public:
  float radius = 0.8f;
  float opacity = 0.55f;
  // Heights above the ground where the shadow has faded to nothing, and the furthest the
  // ground is looked for.
  float fadeHeight = 8.0f;
};

}  // namespace engine
