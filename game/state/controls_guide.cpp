/*
 * Maps an input device to a Hand, and a Hand to its title and its list of control lines. The touch
 * and gamepad lists are fixed text, while the keyboard list is read from KeyRemap on each call and
 * so follows the player's bindings.
 */
#include "game/state/controls_guide.h"

#include "game/state/key_remap.h"

ControlsGuide::Hand ControlsGuide::HandOf(engine::InputDevice device) {
  switch (device) {
    case engine::InputDevice::Touch:
      return Hand::Touch;
    case engine::InputDevice::Gamepad:
      return Hand::Gamepad;
    case engine::InputDevice::Keyboard:
    case engine::InputDevice::Mouse:
      break;
  }
  // Keyboard and mouse end here, as would a value outside the listed cases, so each path returns a
  // Hand.
  return Hand::Keys;
}

const char* ControlsGuide::Title(Hand hand) {
  switch (hand) {
    case Hand::Touch:
      return "TOUCH";
    case Hand::Gamepad:
      return "GAMEPAD";
    case Hand::Keys:
      break;
  }
  return "KEYS";
}

std::vector<ControlsGuide::Line> ControlsGuide::Lines(Hand hand) {
  switch (hand) {
    case Hand::Touch:
      // Nothing here reads the button layout, so these positions must be kept in step with it by
      // hand.
      return {{"GAS", "hold GAS, bottom right"},
              {"BRAKE", "hold BRAKE, beside GAS"},
              {"STEER", "hold the arrows, bottom left"},
              {"HANDBRAKE", "hold it, above BRAKE"},
              {"BOOST", "hold BOOST, above GAS"},
              {"TRICKS", "FLIP, 180, HOP above the arrows"},
              {"RECOVERY", "RESET, CAMERA, LIGHTS above those"},
              {"PAUSE", "the button top left"}};
    case Hand::Gamepad:
      // The sticks and buttons the platform turns into the ride's keys.
      return {{"GAS", "right trigger"}, {"BRAKE", "left trigger"}, {"STEER", "left stick or d-pad"},
              {"PAUSE", "START"},       {"OK / GO", "A"},          {"BACK", "B"}};
    case Hand::Keys:
      break;
  }
  // A list returned earlier does not change after a remap; call again to get the new keys.
  std::vector<Line> lines;
  for (const KeyRemap::Control& control : KeyRemap::Controls())
    lines.push_back({control.label, KeyRemap::KeyCaption(KeyRemap::KeyFor(control))});
  return lines;
}
