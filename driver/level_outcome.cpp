#include "driver/level_outcome.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/widget_helpers.h"
#include "game/level_play/gameplay.h"
#include "game/level_play/timer.h"
#include "game/state/game_constants.h"

using engine::IsShown;

LevelOutcome LevelOutcome::Read(const engine::Scene& scene, int coinsAtStart) {
  LevelOutcome out;
  // The controller registers itself while it is enabled; a scene without one enabled (a menu,
  // a level still loading) has no outcome yet.
  Gameplay* gameplay = Gameplay::gameplayInstance.get();
  if (!gameplay || gameplay->scene() != &scene) return out;
  out.level = gameplay->currentLevel;
  if (IsShown(gameplay->dialogs.levelComplete))
    out.state = State::Completed;
  else if (IsShown(gameplay->dialogs.levelFailed))
    out.state = State::Failed;
  out.levelTime = GameConstants::levelTime;
  if (Timer* timer = Timer::timerInstance.get()) out.timeLeft = std::max(0.0f, timer->remaningTime);
  out.coins = gameplay->coinsObj.coinCount - coinsAtStart;
  out.checkpointsPassed = gameplay->currentCheckPoint;
  if (gameplay->IsRegularLevel()) {
    const engine::GameObject* gates = gameplay->levels[gameplay->currentLevel].checkPoints;
    out.checkpoints = gates ? gates->transform()->childCount() : 0;
  }
  return out;
}

std::string LevelOutcome::Line() const {
  const char* what = state == State::Completed ? "completed"
                     : state == State::Failed  ? "failed"
                                               : "not finished";
  // Revives add time, so the time used is never taken below zero.
  const float used = std::max(0.0f, levelTime - timeLeft);
  // With a level time of 180, 139 s left gives 41.0 used, while 200 s left gives 0.0 rather than
  // -20.
  return fmt::format(
      "level {} {}: time used {:.1f} s, time left {:.1f} s, coins {}, checkpoints {}/{}", level,
      what, used, timeLeft, coins, checkpointsPassed, checkpoints);
}
