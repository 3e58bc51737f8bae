/*
 * Drives the splash bar from the time since the countdown was first seen running, and leaves it
 * alone while the loading screen's "barset" is pending.
 */
#include "content/menu/splash_progress.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/front_end/assets_loading_script.h"
#include "game/front_end/game_splash.h"

namespace content {

void SplashProgress::Update() {
  if (!splash || !loading || !loading->FillBar) return;
  if (loading->IsInvoking("barset")) return;
  if (!splash->IsSequenceRunning("showSplash")) return;
  // Negative means not started; the first frame to get here becomes time zero.
  if (countdownStart_ < 0.0) countdownStart_ = engine::Time::timePrecise();
  double elapsed = engine::Time::timePrecise() - countdownStart_;
  float value = static_cast<float>(std::clamp(elapsed / GameSplash::kSplashSeconds, 0.0, 1.0));
  loading->FillBar->SetValue(value);
  if (loading->percentage) loading->percentage->text = AssetsLoadingScript::PercentText(value);
}

}  // namespace content
