#include "game/front_end/assets_loading_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ads/ads_service.h"
#include "game/state/saved_state.h"

namespace {

// Round half to even without depending on the floating-point environment's rounding mode.
long RoundHalfEven(double x) {
  double lower = std::floor(x);
  double fraction = x - lower;
  long result = static_cast<long>(lower);
  if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
  return result;
}

}  // namespace

std::string AssetsLoadingScript::PercentText(float barValue) {
  return std::to_string(RoundHalfEven(static_cast<double>(barValue * 100.0f))) + "%";
}

void AssetsLoadingScript::Start() {
  if (SavedState::Read(SavedState::IsFirsttime) == 1) StartDisclaimer();
}

void AssetsLoadingScript::StartDisclaimer() {
  StartSequence(Start_Disclaimer(), "Start_Disclaimer");
}

engine::Sequence AssetsLoadingScript::Start_Disclaimer() {
  co_await engine::Wait(1.0f);
  StartLoading();
  co_await engine::Wait(5.0f);
}

void AssetsLoadingScript::StartLoading() {
  if (FillBar) FillBar->SetValue(0.0f);
  ShowPercent();
  // The bar is sized by the instruction texts; a screen without any still fills, in one
  // text's worth of steps, instead of stepping by infinity.
  size_t texts = Instructions.size();
  if (texts == 0) {
    engine::Log::Warning(
        "AssetsLoadingScript: 'Instructions' is empty; sizing the bar for one text");
    texts = 1;
  }
  incrementvalue = 1.0f / (static_cast<float>(kTicksPerInstruction) * static_cast<float>(texts));
  StartSequence(waitforchange(), "waitforchange");
  InvokeRepeating("barset", kTickSeconds, kTickSeconds, [this] { barset(); });
}

void AssetsLoadingScript::barset() {
  if (FillBar) FillBar->SetValue(FillBar->value() + incrementvalue);
  ShowPercent();
}

engine::Sequence AssetsLoadingScript::waitforchange() {
  co_await engine::Wait(0.0f);
  // The menu asks for banners and logs events: it waits for the consent answer.
  while (!AdsService::ConsentAnswered()) co_await engine::NextFrame();
  engine::SceneManager::LoadScene(kNextSceneIndex);
}

void AssetsLoadingScript::ShowPercent() {
  if (percentage) percentage->text = PercentText(FillBar ? FillBar->value() : 0.0f);
}
