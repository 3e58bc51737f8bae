/*
 * Both tests fail a null collider. The bike test looks only at the collider's own object, while
 * the body test climbs through its ancestors.
 */
#include "game/bike/trigger_tests.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/bike_control.h"
#include "game/state/game_constants.h"

BikeControl* TriggerTests::BikeOf(const engine::Collider* other) {
  if (!other || !other->CompareTag(GameConstants::PlayerTag)) return nullptr;
  return other->GetComponent<BikeControl>();
}

bool TriggerTests::PassesBodyTest(const engine::Collider* other) {
  return other && other->gameObject()->GetComponentInParent<engine::Rigidbody>() != nullptr;
}
