/*
 * Moves a clock along a stored ride and poses the figure from it each frame. Watch leaves the ride
 * in a static slot across the scene load, and OnCreate takes it out. Update then advances the
 * clock, LateUpdate places the camera for the views other than the follow camera, and the controls
 * change clock, speed or view. Pause and speed act on the engine's global time scale, so Leave and
 * OnDestroy set it back to 1.
 */
#include "game/ride/replay_player.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/fx/follow_camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/level_in_play.h"
#include "game/ride/star_rating.h"
#include "game/state/game_constants.h"

namespace {

std::string Seconds(float seconds) {
  return StarRating::FormatTime(StarRating::ToCentiseconds(seconds));
}

}  // namespace

void ReplayPlayer::Watch(const RideRecording& ride) {
  pending = ride;
  LevelInPlay::loadFromCheckpoint = false;
  engine::Time::SetTimeScale(1.0f);
  engine::SceneManager::LoadScene(kSceneName);
}

void ReplayPlayer::OnCreate() {
  ride_ = std::move(pending);
  // A moved-from optional still holds a value, so it is emptied by hand; otherwise the next scene
  // would find a hollow ride here.
  pending.reset();
  if (!ride_ || ride_->empty()) {
    engine::Log::Warning("There is no ride to replay");
    // An empty ride is dropped as well, because Update, SeekTo and ShowState take a missing
    // `ride_` as the sign to do nothing.
    ride_.reset();
    return;
  }
  engine::Log::Info("Replay of level " + std::to_string(ride_->level) + ": " +
                    Seconds(ride_->duration()) + " s");
  if (followCamera) followCamera->SetTarget(figure.root);
  figure.Pose(ride_->PoseAt(0.0f));
  // The snap comes after the first pose, so that it uses the place where the ride starts.
  if (followCamera) followCamera->SnapToTarget();
  ApplySpeed();
  ShowState();
}

void ReplayPlayer::OnDestroy() {
  engine::Time::SetTimeScale(1.0f);
}

void ReplayPlayer::Update() {
  if (!ride_) return;
  // The clock stops exactly at the duration, which is what lets atEnd become true.
  clock_ = std::min(clock_ + engine::Time::deltaTime(), ride_->duration());
  figure.Pose(ride_->PoseAt(clock_));
  if (atEnd() && !endLogged_) {
    endLogged_ = true;
    engine::Log::Info("Replay reached the end at " + Seconds(clock_) + " s");
  }
  ShowState();
}

void ReplayPlayer::LateUpdate() {
  if (view_ == 0 || !camera) return;
  if (view_ == kTrackSideView) {
    if (figure.root) trackSide_.Frame(*camera, *figure.root);
    return;
  }
  // The bike's own views ride with it but keep the horizon level through a lean or a flip.
  const engine::Transform* view = views[static_cast<size_t>(view_ - 1)];
  if (view) camera->SetPositionAndRotation(view->position(), engine::WithoutRoll(view->rotation()));
}

bool ReplayPlayer::atEnd() const {
  return ride_ && clock_ >= ride_->duration();
}

void ReplayPlayer::TogglePause() {
  paused_ = !paused_;
  ApplySpeed();
  ShowState();
}

void ReplayPlayer::Faster() {
  speedIndex_ = std::min(speedIndex_ + 1, static_cast<int>(kSpeeds.size()) - 1);
  ApplySpeed();
  ShowState();
}

void ReplayPlayer::Slower() {
  speedIndex_ = std::max(speedIndex_ - 1, 0);
  ApplySpeed();
  ShowState();
}

void ReplayPlayer::SeekBy(float seconds) {
  SeekTo(clock_ + seconds);
}

void ReplayPlayer::SeekTo(float seconds) {
  if (!ride_) return;
  clock_ = std::clamp(seconds, 0.0f, ride_->duration());
  // Seeking back from the end clears the flag, so reaching the end again is logged again.
  endLogged_ = endLogged_ && atEnd();
  figure.Pose(ride_->PoseAt(clock_));
  if (followCamera && view_ == 0) followCamera->SnapToTarget();
  trackSide_.Reset();
  ShowState();
}

void ReplayPlayer::NextView() {
  // With two views the cycle runs 0, 1, 2, 0; a bike view's number is its index in `views` plus 1.
  view_ = (view_ + 1) % (static_cast<int>(views.size()) + 1);
  trackSide_.Reset();
  if (followCamera) {
    // This mirrors the early return in LateUpdate: the follow camera works in view 0 and
    // LateUpdate in the others.
    followCamera->SetEnabled(view_ == 0);
    if (view_ == 0) followCamera->SnapToTarget();
  }
}

void ReplayPlayer::Leave() {
  engine::Time::SetTimeScale(1.0f);
  // The main menu opens on the level grid, where the next ride is chosen.
  GameConstants::levelGridOnMenuOpen = true;
  engine::SceneManager::LoadScene(GameConstants::MainMenuScene);
}

void ReplayPlayer::ApplySpeed() const {
  // A speed chosen during a pause waits in `speedIndex_`: Faster from 1x leaves the scale at 0,
  // and resuming runs at 2x.
  engine::Time::SetTimeScale(paused_ ? 0.0f : speed());
}

void ReplayPlayer::ShowState() const {
  if (!ride_) return;
  if (clockText) clockText->text = Seconds(clock_) + " / " + Seconds(ride_->duration());
  if (speedText) {
    char text[16];
    std::snprintf(text, sizeof text, "%gx", static_cast<double>(speed()));
    speedText->text = paused_ ? "PAUSED" : text;
  }
  // A ride of zero duration shows a full bar instead of dividing by zero.
  if (progressBar)
    progressBar->SetFillAmount(ride_->duration() > 0.0f ? clock_ / ride_->duration() : 1.0f);
}
