#include "engine/anim/tween_position.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Frame times are floats; a tween of 0.25 s played in 1/60 s frames must end on the 15th
// frame, not the 16th, because of rounding.
constexpr double kEndTolerance = 1e-5;
}  // namespace

TweenPosition* TweenPosition::Attach(GameObject* object, const Vec3& from, const Vec3& to,
                                     float duration) {
  auto* tween = object->AddComponent<TweenPosition>();
  tween->from = from;
  tween->to = to;
  tween->duration = duration;
  tween->SetEnabled(false);
  return tween;
}

void TweenPosition::ResetToBeginning() {
  factor_ = 0.0;
  Sample();
}

void TweenPosition::PlayForward() {
  SetEnabled(true);
}

void TweenPosition::Update() {
  if (duration <= 0.0f)
    factor_ = 1.0;
  else
    factor_ += static_cast<double>(Time::deltaTime()) / duration;
  if (factor_ >= 1.0 - kEndTolerance) factor_ = 1.0;
  Sample();
  if (finished()) SetEnabled(false);
}

void TweenPosition::Sample() {
  float t = static_cast<float>(factor_);
  transform()->SetLocalPosition(from + (to - from) * t);
}

}  // namespace engine
