/*
 * Holds the key, stick and device state that the game polls, in one static KeyState shared by the
 * methods. PressKey and ReleaseKey turn changes of `held` into the one-frame edges `down` and
 * `up`, so EndFrame has to come after the game has read the frame: it wipes those edges, while
 * `held` lasts until the release. The keyboard map is only stored and looked up here; PressKey
 * does not apply it and takes a key as already mapped. EndFrame and Reset also drive PointerInput,
 * so one call covers both.
 */
#include "engine/core/input.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/core/pointer_input.h"

namespace engine {

namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);

struct KeyState {
  std::array<bool, kKeys> held{};
  std::array<bool, kKeys> down{};
  std::array<bool, kKeys> up{};
  float stickX = 0.0f;
  InputDevice lastDevice = InputDevice::Keyboard;
  Key keyboardPressed = Key::Unknown;
  // What each keyboard key reads as; identity unless the player moved keys.
  std::array<Key, kKeys> keyboardMap = IdentityMap();

  static std::array<Key, kKeys> IdentityMap() {
    std::array<Key, kKeys> map{};
    for (size_t i = 0; i < kKeys; ++i) map[i] = static_cast<Key>(i);
    return map;
  }
};

KeyState& S() {
  static KeyState s;
  return s;
}

size_t Index(Key k) {
  return static_cast<size_t>(k);
}

// Indexed by the value of Key, so the order must follow the enum. Entries are in the form
// KeyFromName reduces its input to: lower case, no spaces, underscores or hyphens.
constexpr std::array<const char*, kKeys> kNames = {
    "unknown",   "up",         "down",     "left",      "right",   "space",    "leftshift",
    "escape",    "return",     "a",        "c",         "e",       "g",        "p",
    "r",         "pageup",     "pagedown", "f11",       "b",       "d",        "f",
    "h",         "i",          "j",        "k",         "l",       "m",        "n",
    "o",         "q",          "s",        "t",         "u",       "v",        "w",
    "x",         "y",          "z",        "0",         "1",       "2",        "3",
    "4",         "5",          "6",        "7",         "8",       "9",        "tab",
    "backspace", "rightshift", "leftctrl", "rightctrl", "leftalt", "rightalt", "delete",
    "minus",     "equals"};
// A list that is too short leaves null at its end, so testing the last entry catches a key added
// without a name. The order is not checked.
static_assert(kNames[kKeys - 1] != nullptr, "every key has a name");

}  // namespace

bool Input::GetKey(Key key) {
  return S().held[Index(key)];
}
bool Input::GetKeyDown(Key key) {
  return S().down[Index(key)];
}
bool Input::GetKeyUp(Key key) {
  return S().up[Index(key)];
}

float Input::StickX() {
  return S().stickX;
}

void Input::SetStickX(float x) {
  S().stickX = x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x);
}

void Input::PressKey(Key key) {
  if (key == Key::Unknown || key == Key::Count) return;
  // Only a change from up to down makes an edge, so a repeated press of a held key adds none. A
  // press and release within one frame leave both edges set with `held` false, so a quick tap
  // still shows.
  if (!S().held[Index(key)]) S().down[Index(key)] = true;
  S().held[Index(key)] = true;
}

void Input::ReleaseKey(Key key) {
  if (key == Key::Unknown || key == Key::Count) return;
  if (S().held[Index(key)]) S().up[Index(key)] = true;
  S().held[Index(key)] = false;
}

void Input::EndFrame() {
  PointerInput::EndFrame();
  S().down.fill(false);
  S().up.fill(false);
  S().keyboardPressed = Key::Unknown;
}

void Input::Reset() {
  PointerInput::Reset();
  // This also puts the keyboard map back to identity, so moved keys have to be set again
  // afterwards.
  S() = KeyState();
}

void Input::NoteDevice(InputDevice device) {
  S().lastDevice = device;
}

InputDevice Input::LastDevice() {
  return S().lastDevice;
}

void Input::SetKeyboardMap(const std::vector<std::pair<Key, Key>>& map) {
  // Starting from identity makes each call replace the earlier map instead of adding to it.
  S().keyboardMap = KeyState::IdentityMap();
  for (const auto& [pressed, readsAs] : map)
    if (pressed != Key::Unknown && pressed != Key::Count && readsAs != Key::Count)
      S().keyboardMap[Index(pressed)] = readsAs;
}

Key Input::MapKeyboardKey(Key pressed) {
  if (pressed == Key::Count) return Key::Unknown;
  return S().keyboardMap[Index(pressed)];
}

Key Input::KeyboardKeyPressedThisFrame() {
  return S().keyboardPressed;
}

void Input::NoteKeyboardPress(Key pressed) {
  if (pressed != Key::Count) S().keyboardPressed = pressed;
}

Key Input::KeyFromName(std::string_view name) {
  std::string norm;
  for (char c : name)
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '_' && c != '-')
      norm += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (norm == "back") return Key::Escape;
  if (norm == "shift") return Key::LeftShift;
  if (norm == "enter") return Key::Return;
  // Starts past "unknown", which falls through to the same result.
  for (size_t i = 1; i < kKeys; ++i)
    if (norm == kNames[i]) return static_cast<Key>(i);
  return Key::Unknown;
}

const char* Input::KeyName(Key key) {
  return kNames[Index(key)];
}

}  // namespace engine
