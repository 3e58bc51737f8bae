// LocalAdsGame: the real scenes of the game under the app's own advertising overlay, as the
// windowed game runs them (analytics recorded), stepped by window frames of 1/60 s in which the
// ads tick before the game's frame. The fixture of the tests that look at ads beside the game.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/build_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/ads/local_ads.h"
#include "game/ads/services.h"
#include "game/process_state.h"

class LocalAdsGame : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    Services::InstallRecording();
    auto local = std::make_unique<LocalAds>();
    ads = local.get();
    Services::SetAds(std::move(local));
    content::RegisterScenes(rt);
    rt.AddOverlay(&ads->overlay());
  }
  void TearDown() override {
    rt.Shutdown();
    ResetProcessState();
    engine::Log::SetConsoleEnabled(true);
  }
  // Real seconds of window frames: the ads tick, then the game's frame.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) {
      ads->Tick(kFrame);
      rt.Frame(kFrame);
    }
  }

  engine::Runtime rt;
  LocalAds* ads = nullptr;
};
