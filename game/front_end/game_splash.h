// GameSplash: the first scene's splash screen. It waits for the player's answer to the
// advertising consent dialog (first launch only), then moves on to the main menu 2 s later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"

class GameSplash : public engine::Component {
 public:
  static constexpr float kSplashSeconds = 2.0f;
  static constexpr int kNextSceneIndex = 1;

  void Start() override;
  void Update() override;

  engine::Sequence showSplash();
};
