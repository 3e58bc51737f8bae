/*
 * Both lookups accept null: a missing hub or bike adds no crash. The hub's flag is tested first,
 * which spares the component lookup.
 */
#include "game/bike/ridden_bike.h"

#include "engine/core/game_object.h"
#include "game/bike/bike_control.h"
#include "game/state/control_hub.h"

BikeControl* RiddenBike::Control(const engine::GameObject* bike) {
  return bike ? bike->GetComponent<BikeControl>() : nullptr;
}

bool RiddenBike::Crashed(const controlHub* hub, const engine::GameObject* bike) {
  if (hub && hub->crashed) return true;
  const BikeControl* control = Control(bike);
  return control && control->crash;
}
