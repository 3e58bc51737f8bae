/*
 * When a collider that passes the shared body test leaves the zone, marks the stunt as automatic
 * and then starts the flip, so the mark is already set while DoAFlip360 runs.
 */
#include "game/level_objects/auto_stunts.h"

#include "engine/core/scene.h"
#include "game/level_objects/trigger_tests.h"
#include "game/level_play/gameplay.h"
#include "game/state/control_hub.h"

void AutoStunts::OnTriggerExit(engine::Collider* other) {
  if (!TriggerTests::PassesBodyTest(other)) return;
  if (auto* hub = engine::FindObjectOfType<controlHub>()) hub->autoStunt = true;
  if (auto* gp = engine::FindObjectOfType<Gameplay>()) gp->DoAFlip360();
}
