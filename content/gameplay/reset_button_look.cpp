#include "content/gameplay/reset_button_look.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/bike/bike_camera.h"

namespace content {

namespace {

const engine::Color kLocked{0.5f, 0.5f, 0.55f, 0.7f};
const engine::Color kSuggested{1.0f, 0.8f, 0.25f, 1.0f};

}  // namespace

void ResetButtonLook::OnCreate() {
  button_ = GetComponent<engine::Button>();
  face_ = GetComponent<engine::Image>();
}

void ResetButtonLook::Update() {
  if (!camera || !button_ || !face_) return;
  const bool ready = camera->resetReady();
  button_->interactable = ready;
  engine::Color tint = ready ? engine::Color::White() : kLocked;
  if (ready && camera->resetSuggested()) {
    // Real time: the pulse keeps its beat in a slowed level.
    const float beat = engine::Time::realtimeSinceStartup() * kPulsesPerSecond;
    const float glow = 0.5f + 0.5f * std::sin(beat * 2.0f * 3.14159265f);
    tint = engine::Color(1.0f, 1.0f + (kSuggested.g - 1.0f) * glow,
                         1.0f + (kSuggested.b - 1.0f) * glow, 1.0f);
  }
  face_->color = tint;
}

}  // namespace content
