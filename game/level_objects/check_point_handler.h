// CheckPointHandler: sits on the parent of a level's checkpoints and reveals them one by one.
//
// When it is created it collects the Checkpoint components of its own object and its active
// descendants, depth first, and shows the first. Every pass of a checkpoint reveals, with its
// minimap marker, the element after the one being passed. The handler follows the level's own
// count of passed checkpoints for that (the pass raises its event before counting itself), so
// after a resume from checkpoint k the next gate is k + 1: counting only the passes seen since
// the scene loaded would bring back element 1, an already passed gate, and leave the rest of the
// course hidden. Without a level controller it counts its own passes.
//
// The list is taken at creation, so the handler's object has to come before anything that hides
// checkpoints during creation (Gameplay's resume does): build it first in the scene.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class Checkpoint;
class LevelInPlay;

class CheckPointHandler : public engine::Component {
 public:
  std::vector<Checkpoint*> checkPoints;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void NextCheckPoint();
  void CutSceneCheckPointDisable();

  // The element revealed last.
  int revealedIndex() const { return currentCheckPoint; }

 private:
  int currentCheckPoint = 0;
  engine::Ref<LevelInPlay> gameplay_;
};
