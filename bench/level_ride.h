// LevelRide: a benchmark's level in play: the real gameplay scene of one shipped level, ridden
// by the autoplay driver through the player's widgets, and started again once it ends, so a
// benchmark can run as many frames of riding as it likes.
#pragma once

// First: the driver's header holds references to buttons without including the widget.
#include "engine/ui/button.h"

#include "driver/autoplay_driver.h"
#include "driver/level_outcome.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"

class LevelRide {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // The runtime holds the game's build list; its store is the one written to.
  LevelRide(engine::Runtime& runtime, int level) : runtime_(runtime), level_(level) {}

  // Loads the gameplay scene of the level with the driver in it. False when it did not load.
  bool Start() {
    SavedState::Write(SavedState::LevelSelected, level_);
    if (!runtime_.LoadSceneNow(GameConstants::GamePlayScene)) return false;
    engine::Scene* scene = runtime_.activeScene();
    scene->CreateObject("AutoplayDriver")->AddComponent<AutoplayDriver>()->SetEnabled(true);
    coinsAtStart_ = SavedState::Read(SavedState::Coins);
    return true;
  }

  // One frame of riding. False once the level has ended (or left its scene): Start again.
  bool Frame() {
    Step();
    return Riding();
  }
  // One frame of the runtime, for a benchmark that times the frame apart from Riding.
  void Step() { runtime_.Frame(kFrameSeconds); }

  // Whether the level is still in play: false once it has ended or its scene has gone. For a
  // runner that steps the runtime itself (the page's frame loop) instead of through Frame.
  bool Riding() const {
    engine::Scene* scene = runtime_.activeScene();
    if (!scene || scene->name() != GameConstants::GamePlayScene) return false;
    return !LevelOutcome::Read(*scene, coinsAtStart_).ended();
  }

 private:
  engine::Runtime& runtime_;
  int level_;
  int coinsAtStart_ = 0;
};
