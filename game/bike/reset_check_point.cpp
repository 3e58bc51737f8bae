/*
 * Stores this component in the entering bike, replacing the earlier one; other colliders are
 * ignored.
 */
#include "game/bike/reset_check_point.h"

#include "game/bike/bike_control.h"
#include "game/bike/trigger_tests.h"

void ResetCheckPoint::OnTriggerEnter(engine::Collider* other) {
  if (BikeControl* bike = TriggerTests::BikeOf(other)) bike->currentResetCheckPoint = this;
}
