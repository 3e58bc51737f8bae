/*
 * Keeps the one shared reference to the level in play and writes its respawn pose.
 */
#include "game/level/level_in_play.h"

#include "engine/core/transform.h"

void LevelInPlay::SetTransform(engine::Vec3 pos, engine::Vec3 rot) {
  if (!savedTransform) return;
  savedTransform->SetPosition(pos);
  savedTransform->SetEulerAngles(rot);
}

void LevelInPlay::ResetStatics() {
  current_.reset();
  AttemptOutcome::current.reset();
  loadFromCheckpoint = false;
  OnTimeStart.Clear();
  disableCheckPoints.Clear();
}

void LevelInPlay::Register() {
  current_ = this;
}

void LevelInPlay::Unregister() {
  // A level unregistering late must not clear another that has registered since.
  if (current_.get() == this) current_.reset();
}
