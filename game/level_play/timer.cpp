#include "game/level_play/timer.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/level_play/countdown_text.h"
#include "game/level_play/gameplay.h"
#include "game/state/game_constants.h"

void Timer::OnCreate() {
  if (!timerInstance) timerInstance = this;
}

void Timer::OnEnable() {
  Gameplay::OnTimeStart.Add(this, &Timer::StartTime);
}

void Timer::OnDisable() {
  Gameplay::OnTimeStart.Remove(this, &Timer::StartTime);
}

void Timer::Start() {
  remaningTime = GameConstants::levelTime;
  if (timeField) {
    timeField->text = CountdownText(remaningTime);
    // The clock reads zero until the objective is shown and the countdown begins.
    timeField->text = "00:00";
  }
  instance = scene()->FindObjectOfType<Gameplay>();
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
    remaningTime -= 1.0f;
    if (timeField) timeField->text = CountdownText(remaningTime);
    co_await engine::Wait(1.0f);
  }
  LogRemaining();
  if (instance) instance->LevelFail();
}

void Timer::LogRemaining() const {
  engine::Log::Info(fmt::format("TIme remaining{}", remaningTime));
}
