/*
 * Takes over the loaded ride once, in Start, and poses the figure from it by a clock that
 * StartRace sets going.
 */
#include "game/ride/ride_ghost.h"

#include <utility>

#include "engine/core/time.h"
#include "game/level/level_in_play.h"
#include "game/state/saved_state.h"

void RideGhost::OnEnable() {
  LevelInPlay::OnTimeStart.Add(this, &RideGhost::StartRace);
}

void RideGhost::OnDisable() {
  LevelInPlay::OnTimeStart.Remove(this, &RideGhost::StartRace);
}

bool RideGhost::Wanted() const {
  const LevelInPlay* gameplay = LevelInPlay::Current();
  return gameplay && gameplay->IsRegularLevel() && !LevelInPlay::loadFromCheckpoint &&
         SavedState::Read(SavedState::Ghost) != 0;
}

void RideGhost::Start() {
  if (Wanted()) ride_ = std::move(stored);
  // Moving from an optional leaves it engaged, so this reset empties `stored` whether or not the
  // ride was taken.
  stored.reset();
  // Waiting on the start line until the countdown starts.
  if (ride_) figure.Pose(ride_->PoseAt(0.0f));
  figure.SetVisible(ride_.has_value());
}

void RideGhost::StartRace() {
  // Update dereferences `ride_` unchecked, so `racing_` must never be set without a ride.
  if (!ride_) return;
  racing_ = true;
  clock_ = 0.0f;
}

void RideGhost::Update() {
  if (!racing_) return;
  clock_ += engine::Time::deltaTime();
  figure.Pose(ride_->PoseAt(clock_));
}
