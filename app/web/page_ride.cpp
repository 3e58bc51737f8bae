#include "app/web/page_ride.h"

// First: the driver's header holds references to buttons without including the widget.
#include "engine/ui/button.h"

#include <nlohmann/json.hpp>

#include "driver/autoplay_driver.h"
#include "driver/level_outcome.h"
#include "engine/core/frame_phases.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"

PageRide::PageRide(engine::Runtime& runtime, int level) : runtime_(runtime), level_(level) {
  engine::FramePhases::Enable(true);
  engine::FramePhases::Reset();
}

PageRide::~PageRide() {
  engine::FramePhases::Enable(false);
}

bool PageRide::Start() {
  SavedState::Write(SavedState::ConsentAccepted, 1);
  SavedState::Write(SavedState::LevelSelected, level_);
  if (!runtime_.LoadSceneNow(GameConstants::GamePlayScene)) return false;
  runtime_.activeScene()
      ->CreateObject("AutoplayDriver")
      ->AddComponent<AutoplayDriver>()
      ->SetEnabled(true);
  coinsAtStart_ = SavedState::Read(SavedState::Coins);
  engine::FramePhases::Reset();
  return true;
}

void PageRide::AfterFrame() {
  const double draw = engine::FramePhases::Seconds(engine::FramePhase::Render);
  const double load = engine::FramePhases::Seconds(engine::FramePhase::SceneLoad);
  ++frames_;
  drawSeconds_ += draw;
  workSeconds_ += engine::FramePhases::TotalSeconds() - draw - load;
  engine::FramePhases::Reset();
  engine::Scene* scene = runtime_.activeScene();
  const bool riding = scene && scene->name() == GameConstants::GamePlayScene &&
                      !LevelOutcome::Read(*scene, coinsAtStart_).ended();
  if (!riding) Start();
}

std::string PageRide::TakeFigures() {
  const double n = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
  nlohmann::json out = {{"frames", frames_},
                        {"workMs", workSeconds_ * 1000.0 / n},
                        {"drawMs", drawSeconds_ * 1000.0 / n}};
  frames_ = 0;
  workSeconds_ = drawSeconds_ = 0.0;
  return out.dump();
}
