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
  // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
  // char can give for non-ASCII bytes.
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
  // Emptied first, so a repeated search keeps no button from the previous one.
  buttons_ = {};
  std::vector<engine::Button*> candidates;
  if (drivingButtons) candidates = drivingButtons->GetComponentsInChildren<engine::Button>(true);
  if (boostButton) {
    auto more = boostButton->GetComponentsInChildren<engine::Button>(true);
    // Put in front because the first match takes the slot: a boost button found here beats one
    // among the driving buttons.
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
  // Goes through the helpers too, so the list can name the hand brake or boost while complete() is
  // true.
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
  if (!hands_) return Press(control, down);
  if (wished_[control] == down) return true;
  wished_[control] = down;
  std::uniform_real_distribution<float> late(0.0f, hands_->jitter);
  std::deque<Wish>& queue = wishes_[control];
  // Wishes reach the hand in the order they were made.
  float due = clock_ + hands_->reaction + late(random_);
  if (!queue.empty()) due = std::max(due, queue.back().due);
  queue.push_back({due, down});
  return true;
}

void DrivingControls::UseHands(const Hands& hands) {
  hands_ = hands;
  random_.seed(hands.seed);
}

void DrivingControls::Tick(float dt) {
  if (!hands_) return;
  clock_ += dt;
  for (int i = 0; i < kCount; ++i) {
    const auto c = static_cast<Control>(i);
    std::deque<Wish>& queue = wishes_[c];
    while (!queue.empty() && queue.front().due <= clock_) {
      intended_[c] = queue.front().down;
      queue.pop_front();
    }
    if (intended_[c] && !held(c)) {
      if (Press(c, true)) pressedAt_[c] = clock_;
    } else if (!intended_[c] && held(c) && clock_ - pressedAt_[c] >= hands_->shortestPress) {
      Press(c, false);
    }
  }
}

bool DrivingControls::Press(Control control, bool down) {
  engine::Button* b = buttons_[control].get();
  if (!b) return !down;
  const bool isHeld = b->IsHeldBy(kPointer);
  if (down && !isHeld) return b->PointerDown(kPointer);
  // Lifted where it was pressed, as a finger would be.
  if (!down && isHeld) b->PointerUp(kPointer, b->CanBePressed());
  return true;
}

void DrivingControls::ReleaseAll() {
  // Letting go of everything (a dialog covers the screen, the level ended) is no reaction to
  // the ride: the hands come off at once and forget what they were about to do.
  for (int c = 0; c < kCount; ++c) {
    Press(static_cast<Control>(c), false);
    wishes_[c].clear();
    wished_[c] = intended_[c] = false;
  }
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
