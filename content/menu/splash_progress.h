// SplashProgress: fills the splash screen's loading bar while the splash counts down to the
// main menu, so the bar shows how far away the menu is. Once the loading screen's own loading
// has begun, the bar is that loading's alone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class AssetsLoadingScript;
class GameSplash;

namespace content {

class SplashProgress : public engine::Component {
 public:
  engine::Ref<GameSplash> splash;
  engine::Ref<AssetsLoadingScript> loading;

  void Update() override;

 private:
  double countdownStart_ = -1.0;
};

}  // namespace content
