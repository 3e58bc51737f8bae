/*
 * Holds one draw scale between 1 and the screen's ratio. Restart sets it from the mode at
 * construction and on a real change of mode or ratio. After that only Update moves it, in Auto
 * alone, by judging the mean frame time of a growing window.
 */
#include "game/front_end/pixel_scale.h"

#include <algorithm>
#include <cmath>

PixelScale::PixelScale(float devicePixelRatio, Mode mode)
    : ratio_(std::max(1.0f, devicePixelRatio)), mode_(mode) {
  Restart();
}

PixelScale::Mode PixelScale::ModeFromSaved(int32_t saved) {
  return saved >= 0 && saved < kModes ? static_cast<Mode>(saved) : Mode::Auto;
}

const char* PixelScale::Label(Mode mode) {
  switch (mode) {
    case Mode::Sharp:
      return "SHARP";
    case Mode::Battery:
      return "BATTERY";
    case Mode::Auto:
      break;
  }
  return "AUTO";
}

PixelScale::Mode PixelScale::Next(Mode mode) {
  return static_cast<Mode>((static_cast<int32_t>(mode) + 1) % kModes);
}

void PixelScale::SetMode(Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  Restart();
}

void PixelScale::SetDevicePixelRatio(float ratio) {
  ratio = std::max(1.0f, ratio);
  if (ratio == ratio_) return;
  ratio_ = ratio;
  Restart();
}

void PixelScale::Restart() {
  switch (mode_) {
    case Mode::Sharp:
      scale_ = ratio_;
      break;
    case Mode::Battery:
      scale_ = 1.0f;
      break;
    case Mode::Auto:
      scale_ = Clamp(kStartScale);
      break;
  }
  windowSeconds_ = 0.0;
  windowFrames_ = 0;
  tooMuch_ = 0.0f;
}

float PixelScale::Clamp(float scale) const {
  return std::clamp(scale, 1.0f, ratio_);
}

float PixelScale::Update(double frameSeconds) {
  // The negated test also turns away NaN, which would spoil the running sum for the rest of the
  // window.
  if (mode_ != Mode::Auto || !(frameSeconds > 0.0) || frameSeconds > kHitchSeconds) return scale_;
  if (tooMuch_ > 0.0f && (sinceTooMuch_ += frameSeconds) >= kRetrySeconds) tooMuch_ = 0.0f;
  windowSeconds_ += frameSeconds;
  ++windowFrames_;
  const double mean = windowSeconds_ / windowFrames_;
  float next = scale_;
  // A mean above about 20.8 ms lowers the scale, say from 1.5 to 1.25, and remembers 1.5; at 1.0
  // the clamp stops the step, so nothing is remembered.
  if (windowFrames_ >= kFramesToLower && mean > kLongFrame * kBudgetSeconds) {
    next = Clamp(scale_ - kStep);
    if (next < scale_) {
      tooMuch_ = scale_;
      sinceTooMuch_ = 0.0;
    }
  } else if (windowFrames_ >= kFramesToRaise && mean <= kRoomyFrame * kBudgetSeconds) {
    next = Clamp(scale_ + kStep);
    // With 1.5 remembered, a rise from 1.25 is refused until the retry time clears it.
    if (tooMuch_ > 0.0f && next >= tooMuch_) next = scale_;
  } else if (windowFrames_ < kFramesToRaise) {
    return scale_;
  }
  // Each verdict starts a new stretch, whether or not it moved the scale.
  windowSeconds_ = 0.0;
  windowFrames_ = 0;
  scale_ = next;
  return scale_;
}
