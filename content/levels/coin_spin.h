// CoinSpin: turns a coin's face about the vertical, so that the sun sweeps across it and it
// reads as a coin from any side rather than as a flat disc. Only the look turns: the pick-up
// trigger stays put on the coin's own object.
#pragma once

#include "engine/core/component.h"

namespace content {

class CoinSpin : public engine::Component {
 public:
  // Half a turn a second: quick enough to catch the eye, slow enough to see the face.
  float degreesPerSecond = 180.0f;

  void Update() override;
};

}  // namespace content
