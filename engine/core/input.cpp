#include "engine/core/input.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);

struct KeyState {
  std::array<bool, kKeys> held{};
  std::array<bool, kKeys> down{};
  std::array<bool, kKeys> up{};
  float stickX = 0.0f;
};

KeyState& S() {
  static KeyState s;
  return s;
}

size_t Index(Key k) {
  return static_cast<size_t>(k);
}

constexpr std::array<const char*, kKeys> kNames = {
    "unknown", "up", "down", "left", "right", "space", "leftshift", "escape",   "return",
    "a",       "c",  "e",    "g",    "p",     "r",     "pageup",    "pagedown", "f11"};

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
  if (!S().held[Index(key)]) S().down[Index(key)] = true;
  S().held[Index(key)] = true;
}

void Input::ReleaseKey(Key key) {
  if (key == Key::Unknown || key == Key::Count) return;
  if (S().held[Index(key)]) S().up[Index(key)] = true;
  S().held[Index(key)] = false;
}

void Input::EndFrame() {
  S().down.fill(false);
  S().up.fill(false);
}

void Input::Reset() {
  S() = KeyState();
}

Key Input::KeyFromName(std::string_view name) {
  std::string norm;
  for (char c : name)
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '_' && c != '-')
      norm += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (norm == "back") return Key::Escape;
  if (norm == "shift") return Key::LeftShift;
  if (norm == "enter") return Key::Return;
  for (size_t i = 1; i < kKeys; ++i)
    if (norm == kNames[i]) return static_cast<Key>(i);
  return Key::Unknown;
}

const char* Input::KeyName(Key key) {
  return kNames[Index(key)];
}

}  // namespace engine
