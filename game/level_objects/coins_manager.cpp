#include "game/level_objects/coins_manager.h"

#include "engine/core/game_object.h"
#include "game/bike/trigger_tests.h"
#include "game/level/level_in_play.h"
#include "game/state/saved_state.h"

void CoinsManager::Start() {
  // The level controller registers itself when it is enabled, before anything starts; a search
  // of the scene by type from every coin would make a level's start grow with the square of
  // its coins.
  gameplay = LevelInPlay::Current();
}

void CoinsManager::OnTriggerEnter(engine::Collider* other) {
  if (TriggerTests::PassesBodyTest(other)) Collect();
}

void CoinsManager::Collect() {
  LevelInPlay* gp = gameplay.get();
  if (gp) gp->coinsObj.coinCount = SavedState::SaturatingAdd(gp->coinsObj.coinCount, 1);
  SavedState::Add(SavedState::Coins, 1);
  OnFreeCoinsCollection.Raise();
  if (gp && gp->coinsObj.coinAnimation) gp->coinsObj.coinAnimation->SetActive(true);
  gameObject()->SetActive(false);
}
