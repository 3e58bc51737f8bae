#include "driver/driving_controls.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool Contains(const std::string& name, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (name.find(w) != std::string::npos) return true;
  return false;
}

// Which control a widget's name announces; kCount for none. The hand brake is tested before
// the back pedal, whose names ("brake") it shares.
DrivingControls::Control Classify(const std::string& name) {
  if (Contains(name, {"handbrake", "hand_brake", "hand brake", "hbrake"}))
    return DrivingControls::HandBrake;
  if (Contains(name, {"boost", "nitro", "nos", "shift"})) return DrivingControls::Boost;
  if (Contains(name, {"reset", "respawn"})) return DrivingControls::Reset;
  if (Contains(name, {"accel", "race", "gas", "throttle", "forward"}))
    return DrivingControls::Accelerate;
  if (Contains(name, {"brake", "back", "reverse"})) return DrivingControls::Back;
  if (Contains(name, {"left"})) return DrivingControls::Left;
  if (Contains(name, {"right"})) return DrivingControls::Right;
  return DrivingControls::kCount;
}

}  // namespace

void DrivingControls::Find(engine::GameObject* drivingButtons, engine::GameObject* boostButton) {
  buttons_ = {};
  std::vector<engine::Button*> candidates;
  if (drivingButtons) candidates = drivingButtons->GetComponentsInChildren<engine::Button>(true);
  if (boostButton) {
    auto more = boostButton->GetComponentsInChildren<engine::Button>(true);
    candidates.insert(candidates.begin(), more.begin(), more.end());
  }
  for (engine::Button* b : candidates) {
    Control c = Classify(Lower(b->gameObject()->name()));
    if (c != kCount && !buttons_[c].get()) buttons_[c] = b;
  }
}

bool DrivingControls::complete() const {
  // The hand brake, boost and reset are helpers; the pedals and steering are what riding needs.
  for (Control c : {Accelerate, Back, Left, Right})
    if (!buttons_[c].get()) return false;
  return true;
}

std::string DrivingControls::Missing() const {
  std::string out;
  for (int c = 0; c < kCount; ++c) {
    if (buttons_[c].get()) continue;
    if (!out.empty()) out += ", ";
    out += Name(static_cast<Control>(c));
  }
  return out;
}

bool DrivingControls::held(Control control) const {
  engine::Button* b = buttons_[control].get();
  return b && b->IsHeldBy(kPointer);
}

bool DrivingControls::Hold(Control control, bool down) {
  engine::Button* b = buttons_[control].get();
  if (!b) return !down;
  const bool isHeld = b->IsHeldBy(kPointer);
  if (down && !isHeld) return b->PointerDown(kPointer);
  // Lifted where it was pressed, as a finger would be.
  if (!down && isHeld) b->PointerUp(kPointer, b->CanBePressed());
  return true;
}

void DrivingControls::ReleaseAll() {
  for (int c = 0; c < kCount; ++c) Hold(static_cast<Control>(c), false);
}

const char* DrivingControls::Name(Control control) {
  switch (control) {
    case Accelerate:
      return "accelerate";
    case Back:
      return "back";
    case Left:
      return "left";
    case Right:
      return "right";
    case HandBrake:
      return "hand brake";
    case Boost:
      return "boost";
    case Reset:
      return "reset";
    case kCount:
      break;
  }
  return "?";
}
