/*
 * Resolves each control's key from the saved choices and turns the moved ones into one keyboard
 * map for Input. Nothing is cached: KeyFor goes back to SavedState on every call and falls back to
 * the control's own key. Assign and ResetToDefaults only write saved values, so a change reaches
 * the keyboard at the next Apply.
 */
#include "game/state/key_remap.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "game/state/saved_state.h"

using engine::Key;

namespace {

// Shared by Assign and KeyFor, so a reserved key that got into the saved values by another way is
// ignored on reading too.
bool Choosable(Key key) {
  return key != Key::Unknown && key != Key::Count && !KeyRemap::Reserved(key);
}

}  // namespace

// Each id is part of a saved name, so renaming one loses the player's choice for that control.
const std::vector<KeyRemap::Control>& KeyRemap::Controls() {
  static const std::vector<Control> controls = {
      {"Gas", "GAS", Key::Up},
      {"Brake", "BRAKE", Key::Down},
      {"SteerLeft", "STEER LEFT", Key::Left},
      {"SteerRight", "STEER RIGHT", Key::Right},
      {"HandBrake", "HANDBRAKE", Key::Space},
      {"Boost", "BOOST", Key::LeftShift},
      {"Flip", "FLIP", Key::A},
      {"ResetBike", "RESET BIKE", Key::G},
      {"Camera", "CAMERA", Key::C},
      {"Lights", "LIGHTS", Key::E},
      {"Restart", "RESTART", Key::R},
      {"GearUp", "GEAR UP", Key::PageUp},
      {"GearDown", "GEAR DOWN", Key::PageDown},
      {"Pause", "PAUSE", Key::P},
  };
  return controls;
}

Key KeyRemap::KeyFor(const Control& control) {
  const int saved = SavedState::KeyFor(control.id);
  // A number no key has (a hand-edited file, a key this build lacks) keeps the control's own.
  if (saved <= 0 || saved >= static_cast<int>(Key::Count)) return control.ownKey;
  const Key key = static_cast<Key>(saved);
  return Choosable(key) ? key : control.ownKey;
}

bool KeyRemap::Reserved(Key key) {
  return key == Key::Escape || key == Key::Return || key == Key::F11;
}

KeyRemap::Result KeyRemap::Assign(const Control& control, Key key) {
  if (!Choosable(key)) return Result::Refused;
  const Key old = KeyFor(control);
  // Nothing is written here, so a control still on its own key gains no saved entry.
  if (key == old) return Result::Assigned;
  Result result = Result::Assigned;
  // With Gas on Up and Brake on Down, giving Down to Gas writes Up for Brake here, then Down for
  // Gas below.
  for (const Control& other : Controls()) {
    if (&other == &control || KeyFor(other) != key) continue;
    SavedState::WriteKeyFor(other.id, static_cast<int32_t>(old));
    result = Result::Swapped;
  }
  SavedState::WriteKeyFor(control.id, static_cast<int32_t>(key));
  return result;
}

void KeyRemap::ResetToDefaults() {
  // KeyFor reads 0 as no choice, so the entries may stay in the store.
  for (const Control& control : Controls()) SavedState::WriteKeyFor(control.id, 0);
}

void KeyRemap::Apply() {
  std::vector<std::pair<Key, Key>> map;
  // A moved control's own key does nothing, unless a later entry gives it to another control.
  for (const Control& control : Controls())
    if (KeyFor(control) != control.ownKey) map.emplace_back(control.ownKey, Key::Unknown);
  // This needs its own pass. With Gas and Brake swapped, a single loop would add Down to Up for
  // Gas, then Down to Unknown for Brake, and Gas would go dead.
  for (const Control& control : Controls())
    if (KeyFor(control) != control.ownKey) map.emplace_back(KeyFor(control), control.ownKey);
  engine::Input::SetKeyboardMap(map);
}

void KeyRemap::Clear() {
  engine::Input::SetKeyboardMap({});
}

std::string KeyRemap::KeyCaption(Key key) {
  switch (key) {
    case Key::LeftShift:
      return "LEFT SHIFT";
    case Key::RightShift:
      return "RIGHT SHIFT";
    case Key::LeftCtrl:
      return "LEFT CTRL";
    case Key::RightCtrl:
      return "RIGHT CTRL";
    case Key::LeftAlt:
      return "LEFT ALT";
    case Key::RightAlt:
      return "RIGHT ALT";
    case Key::PageUp:
      return "PAGE UP";
    case Key::PageDown:
      return "PAGE DOWN";
    case Key::Unknown:
      return "-";
    default:
      break;
  }
  std::string caption = engine::Input::KeyName(key);
  // The unsigned char parameter matters: toupper is undefined for negative char values.
  std::transform(caption.begin(), caption.end(), caption.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return caption;
}
