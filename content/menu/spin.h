// Spin: turns its object about its vertical at `degreesPerSecond` of game time since the scene
// loaded (the garage turntable, its bikes and riders). The angle follows the clock rather than
// adding up frame steps, so objects given the same rate and start turn exactly together.
#pragma once

#include "engine/core/component.h"

namespace content {

class Spin : public engine::Component {
 public:
  float degreesPerSecond = 20.0f;
  float startDegrees = 0.0f;

  void Update() override;
};

}  // namespace content
