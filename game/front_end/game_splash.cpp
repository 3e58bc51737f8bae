#include "game/front_end/game_splash.h"

#include "engine/core/runtime.h"
#include "game/ads/services.h"
#include "game/state/saved_state.h"

void GameSplash::Start() {
  // A later launch: the consent was answered before, so the splash only shows itself.
  if (AdsService::ConsentAnswered())
    StartSequence(showSplash(), "showSplash");
  else
    Services::ads().RequestConsent();
}

void GameSplash::Update() {
  // The first launch: move on once the consent dialog has been answered, whatever the answer.
  if (AdsService::ConsentAnswered() && SavedState::Read(SavedState::isFirst) == 0) {
    StartSequence(showSplash(), "showSplash");
    SavedState::Write(SavedState::isFirst, 1);
  }
}

engine::Sequence GameSplash::showSplash() {
  co_await engine::Wait(kSplashSeconds);
  engine::SceneManager::LoadScene(kNextSceneIndex);
}
