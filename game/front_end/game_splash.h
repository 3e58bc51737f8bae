// GameSplash: the first scene's splash screen. On the first launch it asks the advertising
// service for its consent dialog and waits for the player's answer (accepting or declining
// alike); then, and on every later launch, it moves on to the main menu 2 s later.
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
