// RideRecording: one ride of one level as a list of samples, one per physics step from the
// moment the countdown started, and what came of it.
//
// It is what the ghost follows and what a replay plays back; the ride file stores it. A
// recording never grows past `kMaxSamples` (half an hour of riding): what comes after is not
// kept, so a bike left running for hours cannot fill the disk or the memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/time.h"
#include "game/ride/ride_sample.h"

class RideRecording {
 public:
  static constexpr float kSampleInterval = engine::Time::kFixedDeltaTime;
  static constexpr size_t kMaxSamples = 30 * 60 * 50;

  int level = 0;
  // The garage index of the bike that was ridden, so a replay shows the same bike.
  int bike = 0;
  // The ride reached the finish; `finishCentiseconds` is then the time it used.
  bool finished = false;
  // The ride started from a checkpoint rather than from the level's start.
  bool fromCheckpoint = false;
  int32_t finishCentiseconds = 0;

  const std::vector<RideSample>& samples() const { return samples_; }
  bool empty() const { return samples_.empty(); }
  // Appends a sample; returns false (and keeps nothing) once the recording is full.
  bool Add(const RideSample& sample);
  void Clear() { samples_.clear(); }

  // Seconds from the first sample to the last.
  float duration() const;
  // The pose `seconds` into the ride, blended between the two samples around it; before the
  // start it is the first sample, past the end the last. An empty recording gives a default
  // sample.
  RideSample PoseAt(float seconds) const;

 private:
  std::vector<RideSample> samples_;
};
