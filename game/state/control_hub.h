// controlHub: the gameplay scene's shared control record.
//
// A plain component on the object named "gameScenario" with no behaviour of its own: input
// handlers write driver intentions into it, level objects write events (crashed, autoStunt),
// and the level controller, the reverse rule, the stunt checks and the praise pop-up read it,
// so that none of them needs a reference to another. Every field starts at 0/false with the
// scene and nothing resets it afterwards.
#pragma once

#include "engine/core/component.h"

class controlHub : public engine::Component {
 public:
  static constexpr const char* kObjectName = "gameScenario";

  float Vertical = 0.0f;
  float Horizontal = 0.0f;
  float VerticalMassShift = 0.0f;    // RR_KEPT
  float HorizontalMassShift = 0.0f;  // RR_KEPT
  bool ESPMode = false;              // RR_KEPT
  bool rearBrakeOn = false;
  bool restartBike = false;      // RR_KEPT
  bool fullRestartBike = false;  // RR_KEPT
  bool reverse = false;
  // A trick is under way: a copy of BikeStunts', written only by it.
  bool inStunt = false;
  float bikeSpeed = 0.0f;
  bool crashed = false;
  bool stuntIsOn = false;  // RR_KEPT
  bool autoStunt = false;
};
