// CheckPointHandler: sits on the parent of a level's checkpoints and reveals
// them one by one.
//
// When it is created it collects the Checkpoint components of its own object
// and its active descendants, depth first, and shows the first; every pass of
// any checkpoint reveals the next element of its list. Its index counts only
// the passes made since the scene was loaded, so after a resume from checkpoint
// k the next pass reveals its element 1.
//
// The list is taken at creation, so the handler's object has to come before
// anything that hides checkpoints during creation (Gameplay's resume does):
// build it first in the scene.
#pragma once

#include <vector>

#include "engine/core/component.h"

class Checkpoint;

class CheckPointHandler : public engine::Component {
 public:
  std::vector<Checkpoint*> checkPoints;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void NextCheckPoint();
  void CutSceneCheckPointDisable();

  int revealedIndex() const { return currentCheckPoint; }

 private:
  int currentCheckPoint = 0;
};
