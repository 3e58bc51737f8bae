/*
 * Collects samples up to a fixed limit and turns a time back into a pose from the two samples
 * around it.
 */
#include "game/ride/ride_recording.h"

#include <cmath>

bool RideRecording::Add(const RideSample& sample) {
  if (samples_.size() >= kMaxSamples) return false;
  samples_.push_back(sample);
  return true;
}

float RideRecording::duration() const {
  // n samples span n - 1 intervals, so a single sample lasts 0 seconds.
  return samples_.empty() ? 0.0f : static_cast<float>(samples_.size() - 1) * kSampleInterval;
}

RideSample RideRecording::PoseAt(float seconds) const {
  if (samples_.empty()) return {};
  // Written as a negation so that NaN also gives the first sample.
  if (!(seconds > 0.0f)) return samples_.front();
  const float steps = seconds / kSampleInterval;
  // With a 0.02 s interval, 0.05 s is 2.5 steps: half way between samples 2 and 3.
  const size_t index = static_cast<size_t>(std::floor(steps));
  if (index + 1 >= samples_.size()) return samples_.back();
  return RideSample::Blend(samples_[index], samples_[index + 1], steps - std::floor(steps));
}
