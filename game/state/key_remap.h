// KeyRemap: which keyboard key works each control of the ride, as the player chose it in
// Settings. A choice is saved under "KeyFor_<control>" as the chosen key's number; a control
// with none saved keeps its own key.
//
// The choice works by the keyboard map (Input): the chosen key reads as the control's own key,
// and the own key reads as nothing unless another control took it, so every button bound to
// that key and every rule that reads it follows at once, and a gamepad (which arrives as the
// own keys) is never moved. The map holds while a level is played; the menus keep the plain
// keys, so the arrows and Return always find their way round a screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/input.h"

class KeyRemap {
 public:
  struct Control {
    const char* id;      // the saved key's suffix
    const char* label;   // as the controls card and the Settings panel name it
    engine::Key ownKey;  // what content binds the control's button to, and the rules read
  };

  enum class Result { Assigned, Swapped, Refused };

  static const std::vector<Control>& Controls();
  static engine::Key KeyFor(const Control& control);
  // Gives `key` to `control`. A key another control has moves to that control's old key (a
  // swap); a key the screens need for themselves (Escape, Return, F11) is refused.
  static Result Assign(const Control& control, engine::Key key);
  static void ResetToDefaults();
  static bool Reserved(engine::Key key);

  // Puts the saved choices in force (a level starts) or takes them out (it ends).
  static void Apply();
  static void Clear();

  // "UP", "LEFT SHIFT", "W", "PAGE DOWN": a key as a player reads it.
  static std::string KeyCaption(engine::Key key);
};
