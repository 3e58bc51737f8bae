#include "game/level_objects/check_point_handler.h"

#include "engine/core/game_object.h"
#include "game/level_objects/checkpoint.h"
#include "game/level_play/gameplay.h"

void CheckPointHandler::OnCreate() {
  checkPoints = gameObject()->GetComponentsInChildren<Checkpoint>();
  currentCheckPoint = 0;
  if (!checkPoints.empty()) checkPoints.front()->gameObject()->SetActive(true);
}

void CheckPointHandler::OnEnable() {
  Checkpoint::NextCheckPointActive.Add(this, &CheckPointHandler::NextCheckPoint);
  Gameplay::disableCheckPoints.Add(this, &CheckPointHandler::CutSceneCheckPointDisable);
}

void CheckPointHandler::OnDisable() {
  Checkpoint::NextCheckPointActive.Remove(this, &CheckPointHandler::NextCheckPoint);
  Gameplay::disableCheckPoints.Remove(this, &CheckPointHandler::CutSceneCheckPointDisable);
}

void CheckPointHandler::NextCheckPoint() {
  ++currentCheckPoint;
  if (currentCheckPoint < static_cast<int>(checkPoints.size()))
    checkPoints[static_cast<size_t>(currentCheckPoint)]->gameObject()->SetActive(true);
}

void CheckPointHandler::CutSceneCheckPointDisable() {
  for (size_t i = 1; i < checkPoints.size(); ++i) checkPoints[i]->gameObject()->SetActive(false);
}
