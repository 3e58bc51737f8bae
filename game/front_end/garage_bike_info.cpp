/*
 * Copies the facts of the bike the menu shows into the labels every frame, so a bike change or
 * purchase needs no call here.
 */
#include "game/front_end/garage_bike_info.h"

#include "engine/ui/text.h"
#include "game/bike/bike_table.h"
#include "game/front_end/bike_catalogue.h"
#include "game/front_end/main_menu.h"

const char* GarageBikeInfo::NameOf(int bike) {
  // Of would give the starter's row for a bad index, so Has turns it into empty text first.
  return BikeTable::Has(bike) ? BikeTable::Of(bike).name : "";
}

const char* GarageBikeInfo::DescriptionOf(int bike) {
  return BikeTable::Has(bike) ? BikeTable::Of(bike).blurb : "";
}

void GarageBikeInfo::LateUpdate() {
  if (!menu) return;
  int bike = menu->bikeVisible;
  if (name) name->text = NameOf(bike);
  if (description) description->text = DescriptionOf(bike);
  if (owned) owned->gameObject()->SetActive(BikeCatalogue::IsOwned(bike));
}
