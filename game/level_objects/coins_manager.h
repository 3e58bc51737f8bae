// CoinsManager: one coin pick-up. Any physical body entering its trigger volume
// collects it: the level's coin count and the saved purse go up by one at once
// (so coins gathered in a failed attempt are kept), the free-coins event is
// raised, the collect animation shows and the coin switches itself off until
// something switches it on again.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
}

class LevelInPlay;

class CoinsManager : public engine::Component {
 public:
  using FreeCoinsCollection = engine::Event<>;

  // Raised once for every coin collected.
  static inline FreeCoinsCollection OnFreeCoinsCollection;
  static void ResetStatics() { OnFreeCoinsCollection.Clear(); }

  engine::Ref<LevelInPlay> gameplay;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void Collect();
};
