#include "game/level_objects/on_fall_death.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/bike/bike_control.h"
#include "game/level_objects/trigger_tests.h"
#include "game/level_play/gameplay.h"

void OnFallDeath::OnTriggerEnter(engine::Collider* other) {
  BikeControl* bike = TriggerTests::BikeOf(other);
  if (!bike) return;
  if (!bike->currentResetCheckPoint) {
    if (auto* gp = engine::FindObjectOfType<Gameplay>()) gp->LevelFail();
    return;
  }
  if (Gameplay* gp = Gameplay::gameplayInstance.get()) gp->ShowRevivePanel();
  engine::Time::SetTimeScale(0.0f);
}
