// Light: a light source in the scene for the renderer. A directional light shines along the
// object's forward axis from infinitely far; point and spot lights shine from the object's
// position out to `range` metres, a spot within `spotAngle` degrees. A disabled light, or one
// at intensity 0, gives no light.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;
};

}  // namespace engine
