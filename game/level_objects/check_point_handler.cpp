/*
 * Collects the gates at creation, then reveals the next one each time a checkpoint raises its pass
 * event. It listens only while enabled, and a second event from the level hides the gates again
 * for a cut-scene. The index is taken from the level's count when there is a level, and from its
 * own field otherwise.
 */
#include "game/level_objects/check_point_handler.h"

#include "engine/core/game_object.h"
#include "game/level/level_in_play.h"
#include "game/level_objects/checkpoint.h"

void CheckPointHandler::OnCreate() {
  checkPoints = gameObject()->GetComponentsInChildren<Checkpoint>();
  currentCheckPoint = 0;
  if (!checkPoints.empty()) checkPoints.front()->gameObject()->SetActive(true);
}

void CheckPointHandler::OnEnable() {
  Checkpoint::NextCheckPointActive.Add(this, &CheckPointHandler::NextCheckPoint);
  LevelInPlay::disableCheckPoints.Add(this, &CheckPointHandler::CutSceneCheckPointDisable);
}

void CheckPointHandler::OnDisable() {
  Checkpoint::NextCheckPointActive.Remove(this, &CheckPointHandler::NextCheckPoint);
  LevelInPlay::disableCheckPoints.Remove(this, &CheckPointHandler::CutSceneCheckPointDisable);
}

void CheckPointHandler::NextCheckPoint() {
  if (!gameplay_) gameplay_ = LevelInPlay::Current();
  const int passing = gameplay_ ? gameplay_->currentCheckPoint : currentCheckPoint;
  currentCheckPoint = passing + 1;
  // The index has already moved on here: passing the last of 3 gates (index 2) leaves it at 3,
  // with nothing to reveal.
  if (currentCheckPoint < 0 || currentCheckPoint >= static_cast<int>(checkPoints.size())) return;
  engine::GameObject* next = checkPoints[static_cast<size_t>(currentCheckPoint)]->gameObject();
  next->SetActive(true);
  Checkpoint::ShowMarker(next, true);
}

void CheckPointHandler::CutSceneCheckPointDisable() {
  // Starts at 1 so that the first gate stays as it is, ready for the ride.
  for (size_t i = 1; i < checkPoints.size(); ++i) checkPoints[i]->gameObject()->SetActive(false);
}
