#include "game/ads/interstitial_pacing.h"

#include <cmath>

void InterstitialPacing::Play(double seconds) {
  // A broken frame time (negative, not a number) must not stall the pacing for good.
  if (std::isfinite(seconds) && seconds > 0.0) playSinceLast_ += seconds;
}

bool InterstitialPacing::MayShow() const {
  return levelRidden_ && playSinceLast_ >= kMinimumPlaySeconds - 1e-9;
}

void InterstitialPacing::Shown() {
  playSinceLast_ = 0.0;
  levelRidden_ = false;
}
