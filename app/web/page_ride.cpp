#include "app/web/page_ride.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "game/state/saved_state.h"

namespace {

// The page's steady clock, read straight from the browser (performance.now). Chromium gives
// it to 100 us, which averages out over a split's frames but leaves no median worth reading,
// and to 5 us when the page is served cross-origin isolated, as the benchmark serves it.
double PageSeconds() {
  return emscripten_get_now() / 1000.0;
}

}  // namespace

PageRide::PageRide(engine::Runtime& runtime, int level, int frames)
    : level_(level), framesWanted_(frames), ride_(runtime, level), split_(&PageSeconds) {}

bool PageRide::Start() {
  SavedState::Write(SavedState::ConsentAccepted, 1);
  return ride_.Start();
}

void PageRide::BeforeFrame() {
  if (splitting_) split_.BeginFrame();
  if (fewReads_ && !Done()) fewReads_->BeginFrame();
}

void PageRide::AfterFrame() {
  if (splitting_) {
    split_.EndFrame();
    if (static_cast<int>(split_.frames()) >= framesWanted_) {
      // The timer rides the same frames of the level as the split did, from a new start and
      // the same warm-up, as the desktop's benchmark does.
      splitting_ = false;
      splitDone_ = true;
      warmUpLeft_ = kWarmUpFrames;
      Start();
      return;
    }
  } else if (fewReads_ && !Done()) {
    fewReads_->EndFrame();
  } else if (warmUpLeft_ > 0 && --warmUpLeft_ == 0) {
    if (splitDone_)
      fewReads_ = std::make_unique<AsideDrawingTimer>(&PageSeconds);  // in place of the split's
    else
      splitting_ = true;
  }
  if (!ride_.Riding()) Start();
}

bool PageRide::Done() const {
  return fewReads_ && static_cast<int>(fewReads_->frames()) >= framesWanted_;
}

std::string PageRide::Figures() const {
  nlohmann::json rows = nlohmann::json::array();
  for (const FrameSplit::TableRow& r :
       split_.Rows("level " + std::to_string(level_) + " frame, browser", true))
    rows.push_back({r.name, r.figure, r.target});
  nlohmann::json out = {{"frames", split_.frames()},
                        {"done", Done()},
                        {"workUs", split_.MeanMicros(FrameSplit::kAsideDrawing)},
                        {"workMedianUs", split_.PercentileMicros(FrameSplit::kAsideDrawing, 0.5)},
                        {"fewReadsMedianUs", Done() ? fewReads_->PercentileMicros(0.5) : 0.0},
                        {"fewReadsFigure", Done() ? fewReads_->Figure() : ""},
                        {"stepsPerFrame", split_.StepsPerFrame()},
                        {"rows", rows}};
  return out.dump();
}
