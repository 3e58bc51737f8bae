// Timer: the level countdown of the gameplay scene.
//
// It takes the level's time when the scene starts and shows "00:00" until the level objective
// appears (Gameplay::OnTimeStart); from then on it takes one second off at once and one more
// every second of game time, so pauses and dialogs stretch it, and it fails the attempt one
// second of game time after the display has reached 00:00 (nothing, if the attempt has ended). A
// resume from a checkpoint never raises the start event, so the timer stays idle for that attempt.
// Revives add time through `IncreaseTimer`; time added after the countdown has ended does not
// restart it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/level/attempt_outcome.h"

namespace engine {
class Text;
}

class Timer : public engine::Component {
 public:
  // The live timer, registered at creation unless a live one is already registered.
  static inline engine::Ref<Timer> timerInstance;

  engine::Text* timeField = nullptr;
  float remaningTime = 0.0f;
  // The attempt it fails when the time runs out, taken from the level's controller at start.
  engine::Ref<AttemptOutcome> instance;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Handler of Gameplay::OnTimeStart.
  void StartTime();
  void IncreaseTimer(float _val);

 private:
  engine::Sequence Countdown();
  void LogRemaining() const;

  // Declared with the countdown; the display is computed from `remaningTime` alone.
  float seconds = 0.0f;
  float minutes = 0.0f;
};
