#include "game/level_play/steering_feel.h"

#include <algorithm>
#include <cmath>

float SteeringFeel::StickAmount(float stick) const {
  const float travel = std::fabs(std::clamp(stick, -1.0f, 1.0f));
  if (travel <= tuning.stickDeadZone) return 0.0f;
  const float past = (travel - tuning.stickDeadZone) / (1.0f - tuning.stickDeadZone);
  const float amount = (1.0f - tuning.stickSquared) * past + tuning.stickSquared * past * past;
  return std::copysign(amount, stick);
}

float SteeringFeel::SpeedShare(float speed) const {
  if (speed <= tuning.fullUpTo) return 1.0f;
  return std::max(tuning.leastShare, tuning.fullUpTo / speed);
}

float SteeringFeel::Step(float dt, int pressed, float stick, float speed) {
  const float share = SpeedShare(speed);
  if (const float fromStick = StickAmount(stick); fromStick != 0.0f) {
    side_ = 0;
    heldFor_ = 0.0f;
    return fromStick * share;
  }
  const int side = pressed > 0 ? 1 : (pressed < 0 ? -1 : 0);
  if (side == 0) {
    // Let go, the bike is asked for straight ahead at once, but the hand's build-up is kept
    // through a brief lift and then fades: taps in quick succession through a bend add up as
    // a hold does.
    releasedFor_ += dt;
    if (releasedFor_ > tuning.briefLiftSeconds)
      heldFor_ = std::max(0.0f, heldFor_ - dt * tuning.rampSeconds / tuning.fadeSeconds);
    return 0.0f;
  }
  releasedFor_ = 0.0f;
  // A press the other way starts its own ramp: a quick flick across is two taps.
  if (side != side_) heldFor_ = 0.0f;
  side_ = side;
  heldFor_ += dt;
  const float grown =
      tuning.rampSeconds > 0.0f ? std::min(1.0f, heldFor_ / tuning.rampSeconds) : 1.0f;
  const float amount = tuning.tapShare + (1.0f - tuning.tapShare) * grown;
  return static_cast<float>(side) * amount * share;
}
