#include "game/level_objects/coin_area.h"

#include "engine/core/game_object.h"
#include "game/bike/trigger_tests.h"

void CoinArea::OnTriggerEnter(engine::Collider* other) {
  if (TriggerTests::PassesBodyTest(other)) StartSequence(SetChildrenActive(true));
}

void CoinArea::OnTriggerExit(engine::Collider* other) {
  if (TriggerTests::PassesBodyTest(other)) StartSequence(SetChildrenActive(false));
}

engine::Sequence CoinArea::SetChildrenActive(bool active) {
  // The child list is read afresh each frame: children may be added or removed
  // meanwhile.
  for (int i = 0; i < transform()->childCount(); ++i) {
    transform()->GetChild(i)->gameObject()->SetActive(active);
    co_await engine::NextFrame();
  }
}
