// DrivingControls: the on-screen driving widgets of the gameplay scene as the driver holds them
// (accelerate and back pedals, steering left and right, hand brake, boost, the reset), found by
// what their names say, the way a player reads a button's label.
//
// Every hold goes through the widget itself with the driver's own pointer, so a hidden or
// locked widget cannot be pressed and a held one is let go when the driver lets go, exactly as
// a finger on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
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

  // A person's hands on the widgets instead of the driver's instant ones: a wish to press or
  // let go reaches the widget `reaction` seconds after it was made (plus up to `jitter` more,
  // drawn from `seed`: no two reactions are alike), and a press, once made, lasts at least
  // `shortestPress` seconds however soon the wish to let go follows. So a quick correction
  // comes late and cannot be finer than a tap.
  struct Hands {
    float reaction = 0.25f;      // seconds: a quick player's reaction to what he sees
    float jitter = 0.05f;        // up to this much later, no two reactions alike
    float shortestPress = 0.1f;  // seconds: the shortest tap a thumb or a finger makes
    uint32_t seed = 0;
  };
  void UseHands(const Hands& hands);
  bool usesHands() const { return hands_.has_value(); }
  // Moves the hands' clock on by `dt` seconds: the wishes that are due reach the widgets.
  void Tick(float dt);

 private:
  struct Wish {
    float due = 0.0f;
    bool down = false;
  };
  bool Press(Control control, bool down);

  std::optional<Hands> hands_;
  std::mt19937 random_;
  float clock_ = 0.0f;
  std::array<bool, kCount> wished_{};    // the last wish made
  std::array<bool, kCount> intended_{};  // the wish that has reached the hand
  std::array<float, kCount> pressedAt_{};
  std::array<std::deque<Wish>, kCount> wishes_{};

  // Weak: the widgets may go with their scene before the driver does.
  std::array<engine::Ref<engine::Button>, kCount> buttons_{};
};
