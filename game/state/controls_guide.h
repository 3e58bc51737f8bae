// ControlsGuide: the controls of the ride as a player is told them, for each kind of device:
// the keyboard's keys as the player set them (KeyRemap), the on-screen buttons of a touch
// screen and the gamepad's buttons. The controls card before a first ride and the main menu's
// About panel show these lines.
#pragma once

#include <string>
#include <vector>

#include "engine/core/input.h"

struct ControlsGuide {
  struct Line {
    std::string control;
    std::string how;
  };
  enum class Hand { Keys, Touch, Gamepad };

  // The hand that the device last used holds: a mouse counts as the keyboard beside it.
  static Hand HandOf(engine::InputDevice device);
  static std::vector<Line> Lines(Hand hand);
  static const char* Title(Hand hand);
};
