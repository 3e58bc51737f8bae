/*
 * Filters trigger entries by player tag, then records this point on the entering bike.
 */
#include "game/level_objects/reset_check_point.h"

#include "engine/physics/collider.h"
#include "game/bike/bike_control.h"
#include "game/state/game_constants.h"

void ResetCheckPoint::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(GameConstants::PlayerTag)) return;
  // A tagged object without a BikeControl changes nothing.
  if (auto* bike = other->gameObject()->GetComponent<BikeControl>())
    bike->currentResetCheckPoint = this;
}
