/*
 * Passes a body's entry on as a flag in the control record, and does nothing when the scene has
 * none.
 */
#include "game/level_objects/level_fail.h"

#include "engine/core/scene.h"
#include "game/bike/trigger_tests.h"
#include "game/state/control_hub.h"

namespace hazard {

void LevelFail::OnTriggerEnter(engine::Collider* other) {
  if (!TriggerTests::PassesBodyTest(other)) return;
  if (auto* hub = engine::FindObjectOfType<controlHub>()) hub->crashed = true;
}

}  // namespace hazard
