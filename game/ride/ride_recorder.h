// RideRecorder: records the ridden bike during an attempt at a regular level and keeps what
// came of it: the time used, the best time, the stars, the ghost and the replay.
//
// Recording starts with the countdown (LevelInPlay::OnTimeStart), or at once on a resume from a
// checkpoint, and takes one sample every physics step. When the attempt's outcome (Gameplay's
// `outcome`, which ends an attempt once) says it has ended, it stops: the
// ride is kept as the level's replay, and a finish that beats the saved best time (or is the
// first) becomes the new best time and the level's ghost. A resumed ride never sets a best
// time: it did not ride the whole course. The free-coins arena records nothing.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ride/ride_recording.h"
#include "game/ride/ride_sample.h"

class LevelInPlay;
class BikeControl;

class RideRecorder : public engine::Component {
 public:
  // What the end dialogs show of the attempt just ended.
  struct Result {
    bool completed = false;
    int32_t centiseconds = 0;      // time used by this finish
    int32_t bestCentiseconds = 0;  // the level's best after it
    bool newBest = false;
    int stars = 0;  // earned by this finish
  };

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void PhysicsStep() override;
  void Update() override;

  // Handler of LevelInPlay::OnTimeStart.
  void BeginRide();
  // Plays the ride just recorded in the replay scene (the end dialogs' "WATCH REPLAY").
  void WatchReplay();

  // The moment of the ride `bike` is at now.
  static RideSample SampleOf(const BikeControl& bike);

  bool recording() const { return recording_; }
  bool ended() const { return ended_; }
  const Result& result() const { return result_; }
  const RideRecording& ride() const { return ride_; }

 private:
  void Begin(bool fromCheckpoint);
  // Ends the recording once the attempt has ended; true when it did.
  bool WatchForTheEnd();
  void Finish(bool completed);
  void KeepBestTime(int32_t centiseconds);
  BikeControl* RiddenBike() const;
  int RiddenBikeIndex() const;

  engine::Ref<LevelInPlay> gameplay_;
  RideRecording ride_;
  Result result_;
  int64_t steps_ = 0;
  bool recording_ = false;
  bool ended_ = false;
};
