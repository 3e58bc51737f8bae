/*
 * Turns a press on a control's button and the next key press into a new key binding. Choose stores
 * the index that is awaited, Update polls the keyboard until a key settles it, and Show and Say
 * then redraw the captions and the status line. An index of -1 means nothing is awaited, and
 * Update then leaves the keyboard alone.
 */
#include "game/level_play/key_remap_panel.h"

#include <string>

#include "engine/core/input.h"
#include "engine/ui/text.h"
#include "game/state/key_remap.h"

using engine::Key;

void KeyRemapPanel::OnEnable() {
  waiting_ = -1;
  Show();
  Say(kPick);
}

void KeyRemapPanel::OnDisable() {
  waiting_ = -1;
}

// An index outside the control list is ignored and leaves an earlier wait as it was; choosing
// another control while one is awaited moves the wait to it.
void KeyRemapPanel::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(KeyRemap::Controls().size())) return;
  waiting_ = index;
  pickedThisFrame_ = true;
  Show();
  Say(std::string(kWaiting) + KeyRemap::Controls()[static_cast<size_t>(index)].label);
}

void KeyRemapPanel::ResetToDefaults() {
  waiting_ = -1;
  KeyRemap::ResetToDefaults();
  KeyRemap::Apply();
  Show();
  Say("EVERY CONTROL HAS ITS OWN KEY AGAIN");
}

void KeyRemapPanel::Update() {
  if (pickedThisFrame_) {
    pickedThisFrame_ = false;
    return;
  }
  if (waiting_ < 0) return;
  const Key key = engine::Input::KeyboardKeyPressedThisFrame();
  if (key == Key::Unknown) return;
  const KeyRemap::Control& control = KeyRemap::Controls()[static_cast<size_t>(waiting_)];
  if (key == Key::Escape) {
    waiting_ = -1;
    Show();
    Say(kPick);
    return;
  }
  const KeyRemap::Result result = KeyRemap::Assign(control, key);
  if (result == KeyRemap::Result::Refused) {
    Say(kRefused);
    return;  // still waiting for a key that can be had
  }
  waiting_ = -1;
  KeyRemap::Apply();
  Show();
  const std::string caption = KeyRemap::KeyCaption(key);
  Say(result == KeyRemap::Result::Swapped
          ? std::string(control.label) + ": " + caption + " (KEYS SWAPPED)"
          : std::string(control.label) + ": " + caption);
}

void KeyRemapPanel::Show() {
  const auto& controls = KeyRemap::Controls();
  // Stops at the shorter of the two lists, so a panel with fewer texts than controls still draws.
  for (size_t i = 0; i < keyTexts.size() && i < controls.size(); ++i) {
    if (!keyTexts[i]) continue;
    keyTexts[i]->text = static_cast<int>(i) == waiting_
                            ? std::string("...")
                            : KeyRemap::KeyCaption(KeyRemap::KeyFor(controls[i]));
  }
}

void KeyRemapPanel::Say(const std::string& line) {
  if (status) status->text = line;
}
