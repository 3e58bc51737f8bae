#include "game/level_objects/on_fall_death.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/bike/bike_control.h"
#include "game/bike/trigger_tests.h"
#include "game/level/attempt_outcome.h"

void OnFallDeath::OnTriggerEnter(engine::Collider* other) {
  BikeControl* bike = TriggerTests::BikeOf(other);
  AttemptOutcome* attempt = AttemptOutcome::current.get();
  if (!bike || !attempt) return;
  // After the attempt has ended a fall changes nothing; the offer stands the level still.
  if (attempt->BikeDown(bike->currentResetCheckPoint.get() != nullptr, AttemptOutcome::Cause::Fell))
    engine::Time::SetTimeScale(0.0f);
}
