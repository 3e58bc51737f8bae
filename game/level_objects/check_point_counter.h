// CheckPointCounter: the on-screen "passed / total" counter of a level's
// checkpoints.
//
// In a regular level it shows Gameplay's count of passed checkpoints against
// the number the handler holds, refreshed on every pass (the pass raises its
// event before counting itself, so the first number lags the pass by one). In a
// free-coins level it counts instead: every refresh, the first one included,
// adds one and shows the new value, so it reads 1 before any coin and one more
// for every free coin collected.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

class Gameplay;

class CheckPointCounter : public engine::Component {
 public:
  engine::Ref<Gameplay> gameplay;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void CheckPointCount();

 private:
  engine::Text* checkPointCounter = nullptr;
  int totalcheckPoints = 0;
  int countFreeCoins = 0;
};
