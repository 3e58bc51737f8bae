/*
 * Counts `remaningTime` down in one-second steps and fails the attempt when it runs out. Start
 * loads the time and the attempt, and the start event, heard only while the component is enabled,
 * launches the countdown.
 */
#include "game/level_play/timer.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/level/level_events.h"
#include "game/level_play/countdown_text.h"
#include "game/state/game_constants.h"

void Timer::OnCreate() {
  if (!timerInstance) timerInstance = this;
}

void Timer::OnEnable() {
  LevelEvents::OnTimeStart.Add(this, &Timer::StartTime);
}

void Timer::OnDisable() {
  LevelEvents::OnTimeStart.Remove(this, &Timer::StartTime);
}

void Timer::Start() {
  remaningTime = GameConstants::levelTime;
  if (timeField) {
    timeField->text = CountdownText(remaningTime);
    // The clock reads zero until the objective is shown and the countdown begins.
    timeField->text = "00:00";
  }
  instance = AttemptOutcome::current;
  LogRemaining();
}

void Timer::StartTime() {
  StartSequence(Countdown(), "Countdown");
}

void Timer::IncreaseTimer(float _val) {
  remaningTime += _val;
}

engine::Sequence Timer::Countdown() {
  while (remaningTime > 0.0f) {
    // From 3 the passes leave 2, 1 and 0, each followed by a wait. Time added during the last wait
    // is seen by the loop's condition and keeps the countdown going.
    remaningTime -= 1.0f;
    if (timeField) timeField->text = CountdownText(remaningTime);
    co_await engine::Wait(1.0f);
  }
  LogRemaining();
  if (instance) instance->Fail(AttemptOutcome::Cause::OutOfTime);
}

void Timer::LogRemaining() const {
  engine::Log::Info(fmt::format("TIme remaining{}", remaningTime));
}
