// DrivingControls: the on-screen driving widgets of the gameplay scene as the driver holds them
// (accelerate and back pedals, steering left and right, hand brake, boost, the reset), found by
// what their names say, the way a player reads a button's label.
//
// Every hold goes through the widget itself with the driver's own pointer, so a hidden or
// locked widget cannot be pressed and a held one is let go when the driver lets go, exactly as
// a finger on the screen.
#pragma once

#include <array>
#include <string>

#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class DrivingControls {
 public:
  enum Control { Accelerate, Back, Left, Right, HandBrake, Boost, Reset, kCount };

  // The pointer the driver presses with, apart from the mouse, fingers and scripts.
  static constexpr int kPointer = -200;

  // Looks for the widgets among the descendants of `drivingButtons` (and the boost button,
  // which the bike camera shows on its own, in `boostButton`). Missing ones stay empty.
  void Find(engine::GameObject* drivingButtons, engine::GameObject* boostButton);
  void Set(Control control, engine::Button* button) { buttons_[control] = button; }
  engine::Button* button(Control control) const { return buttons_[control].get(); }
  bool complete() const;
  // The names of the widgets that were not found, for a clear message.
  std::string Missing() const;

  // Holds the widget down or lets it go; false when it should be held but cannot be pressed.
  bool Hold(Control control, bool down);
  bool held(Control control) const;
  void ReleaseAll();

  static const char* Name(Control control);

 private:
  // Weak: the widgets may go with their scene before the driver does.
  std::array<engine::Ref<engine::Button>, kCount> buttons_{};
};
