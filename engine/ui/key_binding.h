// KeyBinding: the key that works a button, so that on the desktop a key does exactly what
// its on-screen button does: holding the key holds the button (pedals, steering), letting go
// releases it and clicks it (pause, the main button of a screen). Content puts one on every
// widget a key should reach; the gamepad's buttons, triggers and stick arrive as keys too.
#pragma once

#include "engine/core/component.h"
#include "engine/core/input.h"

namespace engine {

class KeyBinding : public Component {
 public:
  KeyBinding() = default;
  explicit KeyBinding(Key key) : key(key) {}

  Key key = Key::Unknown;
};

}  // namespace engine
