// Input: keys as the game sees them. The platform (the app, the automation runner) reports
// presses and releases; a key that went down since the last frame reads as down for one frame.
// Escape is the device back key.
#pragma once

#include <string_view>

namespace engine {

enum class Key {
  Unknown,
  Up,
  Down,
  Left,
  Right,
  Space,
  LeftShift,
  Escape,
  Return,
  A,
  C,
  E,
  G,
  P,
  R,
  PageUp,
  PageDown,
  F11,
  Count
};

class Input {
 public:
  static bool GetKey(Key key);      // held
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKeyUp(Key key);    // went up this frame
  static bool BackKeyPressed() { return GetKeyDown(Key::Escape); }
  // A gamepad's left stick across, -1 (full left) to 1 (full right), 0 at rest or without a
  // pad. Raw: what a dead zone means is for the reader to decide.
  static float StickX();

  // Platform side.
  static void PressKey(Key key);
  static void ReleaseKey(Key key);
  static void SetStickX(float x);
  static void EndFrame();  // clears the per-frame edges
  static void Reset();

  // "G", "pageup", "escape", "left shift", ... (case and spaces ignored); Unknown otherwise.
  static Key KeyFromName(std::string_view name);
  static const char* KeyName(Key key);
};

}  // namespace engine
