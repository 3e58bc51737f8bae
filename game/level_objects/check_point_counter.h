// CheckPointCounter: the on-screen "passed / total" counter of a level's
// checkpoints.
//
// In a regular level it shows Gameplay's count of passed checkpoints against
// the number the handler holds: "1 / 3" once the first gate is passed, "3 / 3"
// at the finish. A pass raises its event before it counts itself, so the text
// is read again in the frame's update, after the physics step that made the
// pass, and the player never sees the count one behind. In a free-coins level
// it counts instead: every refresh, the first one included, adds one and shows
// the new value, so it reads 1 before any coin and one more for every free
// coin collected.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

class LevelInPlay;

class CheckPointCounter : public engine::Component {
 public:
  engine::Ref<LevelInPlay> gameplay;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void CheckPointCount();

 private:
  // Passed checkpoints as shown: a finish entered again is not counted past the total.
  int Passed() const;
  void ShowPassed();

  int shownPassed_ = -1;
  engine::Text* checkPointCounter = nullptr;
  int totalcheckPoints = 0;
  int countFreeCoins = 0;
};
