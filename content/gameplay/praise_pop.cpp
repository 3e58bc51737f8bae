/*
 * Drives the praise pop-up's scale and opacity from one clock, elapsed_, which OnEnable restarts
 * and Update advances. Both curves are pure functions of that time, and Apply writes their values
 * to the transform, words, shadows and badge.
 */
#include "content/gameplay/praise_pop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level_objects/appreciation_text.h"

namespace content {

namespace {

// An ease that runs a little past 1 and settles back: the "spring" of the pop.
float EaseOutBack(float t) {
  // At t = 0 this gives 0 and at t = 1 exactly 1. The peak is about 1.15 near t = 0.54, which
  // ScaleAt turns into a scale of about 1.11.
  constexpr float kOvershoot = 2.2f;
  const float u = t - 1.0f;
  return 1.0f + u * u * ((kOvershoot + 1.0f) * u + kOvershoot);
}

float FadeStart() {
  return AppreciationText::kShowSeconds - PraisePop::kOutSeconds;
}

}  // namespace

float PraisePop::ScaleAt(float seconds) {
  constexpr float kFrom = 0.3f;
  constexpr float kSwell = 0.25f;
  if (seconds < kInSeconds) return kFrom + (1.0f - kFrom) * EaseOutBack(seconds / kInSeconds);
  if (seconds < FadeStart()) return 1.0f;
  // Halfway through the fade, 0.11 s in, the scale is 1.125 and the opacity 0.5.
  return 1.0f + kSwell * std::min(1.0f, (seconds - FadeStart()) / kOutSeconds);
}

float PraisePop::OpacityAt(float seconds) {
  if (seconds < FadeStart()) return 1.0f;
  return std::clamp(1.0f - (seconds - FadeStart()) / kOutSeconds, 0.0f, 1.0f);
}

void PraisePop::OnEnable() {
  elapsed_ = 0.0f;
  Apply();
}

void PraisePop::Update() {
  elapsed_ += engine::Time::deltaTime();
  Apply();
}

void PraisePop::Apply() {
  const float scale = ScaleAt(elapsed_);
  transform()->SetLocalScale(engine::Vec3(scale, scale, 1.0f));
  const float opacity = OpacityAt(elapsed_);
  const auto* praise = GetComponent<AppreciationText>();
  if (words) {
    // The full colour is written afresh before its alpha is multiplied; otherwise the fade would
    // compound from frame to frame.
    words->color = praise && praise->shownBad() ? badColor : goodColor;
    words->color.a *= opacity;
  }
  for (engine::Text* shadow : shadows) {
    if (shadow) shadow->color.a = 0.7f * opacity;
  }
  if (badge) badge->color.a = opacity;
}

}  // namespace content
