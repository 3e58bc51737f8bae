#include "game/ride/ride_recorder.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/transform.h"
#include "engine/physics/wheel_collider.h"
#include "game/bike/bike_animation.h"
#include "game/bike/bike_control.h"
#include "game/bike/ridden_bike.h"
#include "game/level/level_in_play.h"
#include "game/ride/replay_player.h"
#include "game/ride/ride_store.h"
#include "game/ride/star_rating.h"
#include "game/state/saved_state.h"

namespace {

constexpr int kFrontWheel = 0;
constexpr int kBackWheel = 1;

}  // namespace

RideSample RideRecorder::SampleOf(const BikeControl& bike) {
  RideSample s;
  const engine::Transform* root = bike.transform();
  s.bikePosition = root->position();
  s.bikeRotation = root->rotation();
  if (bike.bikeSetting.MainBody) s.bodyRotation = bike.bikeSetting.MainBody->localRotation();
  s.frontSpin = bike.wheel(kFrontWheel).rotation;
  s.backSpin = bike.wheel(kBackWheel).rotation;
  if (const engine::WheelCollider* front = bike.wheel(kFrontWheel).collider)
    s.steer = front->steerAngle();
  // Without a rider the sample repeats the bike's own pose, so the rider fields still blend
  // between sensible positions.
  const engine::Transform* rider = bike._BikePlayer ? bike._BikePlayer->player : nullptr;
  s.riderPosition = rider ? rider->position() : s.bikePosition;
  s.riderRotation = rider ? rider->rotation() : s.bikeRotation;
  return s;
}

void RideRecorder::OnEnable() {
  LevelInPlay::OnTimeStart.Add(this, &RideRecorder::BeginRide);
}

void RideRecorder::OnDisable() {
  LevelInPlay::OnTimeStart.Remove(this, &RideRecorder::BeginRide);
}

void RideRecorder::Start() {
  gameplay_ = LevelInPlay::Current();
  // A resume rides at once and never raises the start event.
  if (LevelInPlay::loadFromCheckpoint) Begin(true);
}

void RideRecorder::BeginRide() {
  Begin(false);
}

void RideRecorder::Begin(bool fromCheckpoint) {
  if (!gameplay_) gameplay_ = LevelInPlay::Current();
  if (recording_ || ended_ || !gameplay_ || !gameplay_->IsRegularLevel()) return;
  ride_ = RideRecording();
  ride_.level = gameplay_->currentLevel;
  ride_.bike = RiddenBikeIndex();
  ride_.fromCheckpoint = fromCheckpoint;
  steps_ = 0;
  recording_ = true;
}

int RideRecorder::RiddenBikeIndex() const {
  const auto& bikes = gameplay_->Bikes;
  const auto ridden = std::find(bikes.begin(), bikes.end(), gameplay_->Bike);
  // A ridden bike that is not in the list is recorded as index 0.
  return ridden == bikes.end() ? 0 : static_cast<int>(ridden - bikes.begin());
}

BikeControl* RideRecorder::RiddenBike() const {
  return gameplay_ ? RiddenBike::Control(gameplay_->Bike) : nullptr;
}

void RideRecorder::PhysicsStep() {
  // The end is checked before sampling, so a step after the attempt has ended adds neither a
  // sample nor time.
  if (!recording_ || WatchForTheEnd()) return;
  if (const BikeControl* bike = RiddenBike()) ride_.Add(SampleOf(*bike));
  // Counted apart from the samples: time still runs when there is no bike to sample or the
  // recording is full.
  ++steps_;
}

void RideRecorder::Update() {
  // Catches an end on a frame that brings no physics step.
  if (recording_) WatchForTheEnd();
}

bool RideRecorder::WatchForTheEnd() {
  // The attempt's outcome is the one word on how it ended; it ends once.
  if (!gameplay_ || gameplay_->outcome.running()) return false;
  Finish(gameplay_->outcome.state() == AttemptOutcome::State::Completed);
  return true;
}

void RideRecorder::Finish(bool completed) {
  recording_ = false;
  ended_ = true;
  result_.completed = completed;
  ride_.finished = completed;
  if (completed) {
    // Physics steps are the ride's own clock: slow motion and pauses stretch them alike.
    const int32_t used =
        StarRating::ToCentiseconds(static_cast<float>(steps_) * RideRecording::kSampleInterval);
    ride_.finishCentiseconds = std::max(1, used);
    result_.centiseconds = ride_.finishCentiseconds;
    result_.stars = gameplay_->StarsFor(result_.centiseconds);
    if (!ride_.fromCheckpoint) KeepBestTime(result_.centiseconds);
  }
  result_.bestCentiseconds = SavedState::BestTime(ride_.level);
  if (!ride_.empty()) RideStore::SaveReplay(ride_);
}

void RideRecorder::KeepBestTime(int32_t centiseconds) {
  const int32_t best = SavedState::BestTime(ride_.level);
  if (best > 0 && centiseconds >= best) return;
  result_.newBest = true;
  SavedState::WriteBestTime(ride_.level, centiseconds);
  engine::Log::Info("New best time on level " + std::to_string(ride_.level) + ": " +
                    StarRating::FormatTime(centiseconds) + " s");
  // The time goes to disk before its ghost, so that a stop between the two leaves the older,
  // slower ghost with the new time and never a ghost faster than the best it belongs to. When
  // the time cannot be saved the ghost is not written either.
  if (!ride_.empty() && engine::Prefs().Flush()) RideStore::SaveGhost(ride_);
}

void RideRecorder::WatchReplay() {
  if (ride_.empty()) return;
  ReplayPlayer::Watch(ride_);
}
