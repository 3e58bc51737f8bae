// Input: keys as the game sees them. The platform (the app, the automation runner) reports
// presses and releases; a key that went down since the last frame reads as down for one frame.
// Escape is the device back key.
//
// The platform also says which kind of device the player last used (so a screen can show the
// controls of the hand on it), and passes each keyboard key through the keyboard map: a key
// the player moved reads as the key it stands in for, so everything bound to or reading that
// key works from the new one. A gamepad's buttons are not keyboard keys and are never moved.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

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
  // Keys a player may choose for a control. The values are saved (a moved key), so new keys
  // go at the end.
  B,
  D,
  F,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  Q,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Tab,
  Backspace,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  Delete,
  Minus,
  Equals,
  Count
};

enum class InputDevice { Keyboard, Mouse, Touch, Gamepad };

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

  static void NoteDevice(InputDevice device);
  static InputDevice LastDevice();

  // The keyboard map: each pair is (the key pressed, the key it reads as). A key that is not
  // listed reads as itself; one listed as reading Unknown does nothing.
  static void SetKeyboardMap(const std::vector<std::pair<Key, Key>>& map);
  static Key MapKeyboardKey(Key pressed);
  // The keyboard key pressed this frame as it is on the keyboard, before the map (a control
  // being given a new key asks for it); Unknown when none went down.
  static Key KeyboardKeyPressedThisFrame();
  static void NoteKeyboardPress(Key pressed);

  // "G", "pageup", "escape", "left shift", ... (case and spaces ignored); Unknown otherwise.
  static Key KeyFromName(std::string_view name);
  static const char* KeyName(Key key);
};

}  // namespace engine
