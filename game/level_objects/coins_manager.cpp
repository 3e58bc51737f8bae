#include "game/level_objects/coins_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/level_objects/trigger_tests.h"
#include "game/level_play/gameplay.h"
#include "game/state/saved_state.h"

void CoinsManager::Start() {
  gameplay = engine::FindObjectOfType<Gameplay>();
}

void CoinsManager::OnTriggerEnter(engine::Collider* other) {
  if (TriggerTests::PassesBodyTest(other)) Collect();
}

void CoinsManager::Collect() {
  Gameplay* gp = gameplay.get();
  if (gp) gp->coinsObj.coinCount = SavedState::SaturatingAdd(gp->coinsObj.coinCount, 1);
  SavedState::Add(SavedState::Coins, 1);
  OnFreeCoinsCollection.Raise();
  if (gp && gp->coinsObj.coinAnimation) gp->coinsObj.coinAnimation->SetActive(true);
  gameObject()->SetActive(false);
}
