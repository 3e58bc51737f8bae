/*
 * Polls the bike camera each frame and mirrors its reset state onto the button, its face and an
 * optional glow. Without a camera, button or image it changes nothing.
 */
#include "content/gameplay/reset_button_look.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/bike/bike_camera.h"

namespace content {

namespace {

const engine::Color kLocked{0.5f, 0.5f, 0.55f, 0.7f};

}  // namespace

void ResetButtonLook::OnCreate() {
  button_ = GetComponent<engine::Button>();
  face_ = GetComponent<engine::Image>();
}

void ResetButtonLook::Update() {
  if (!camera || !button_ || !face_) return;
  const bool ready = camera->resetReady();
  button_->interactable = ready;
  face_->color = ready ? engine::Color::White() : kLocked;
  const bool suggested = ready && camera->resetSuggested();
  if (!glow) return;
  // Switched only on a change, so SetActive is not called every frame.
  if (glow->gameObject()->activeSelf() != suggested) glow->gameObject()->SetActive(suggested);
  if (!suggested) return;
  // Real time: the beat keeps its pace in a slowed level.
  const float beat = engine::Time::realtimeSinceStartup() * kPulsesPerSecond;
  // The sine is mapped to an alpha between 0.35 and 1, one beat taking 0.625 s.
  glow->color =
      engine::Color(1.0f, 1.0f, 1.0f, 0.35f + 0.65f * (0.5f + 0.5f * std::sin(beat * 6.2831853f)));
}

}  // namespace content
