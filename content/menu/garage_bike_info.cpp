/*
 * Keeps the garage's texts and owned marker in step with the bike the menu shows, refreshing them
 * each late update from a fixed table and the catalogue's ownership check.
 */
#include "content/menu/garage_bike_info.h"

#include <array>

#include "engine/ui/text.h"
#include "game/front_end/bike_catalogue.h"
#include "game/front_end/main_menu.h"

namespace content {

namespace {
struct BikeBlurb {
  const char* name;
  const char* description;
};
// The position is the bike number, so entry 2 is THUNDER. Should kBikeCount outgrow this list, the
// extra entries would hold null pointers.
constexpr std::array<BikeBlurb, BikeCatalogue::kBikeCount> kBikes{{
    {"STREET RAT", "The bike every rider starts on."},
    {"DESERT HAWK", "A sand-yellow scrambler for the long jumps."},
    {"THUNDER", "Black and chrome, built for the straights."},
    {"INTERCEPTOR", "The police bike, lights and all (E switches them)."},
}};
}  // namespace

// A number outside the table gives an empty text instead of reading past the array.
const char* GarageBikeInfo::NameOf(int bike) {
  return bike >= 0 && bike < BikeCatalogue::kBikeCount ? kBikes[static_cast<size_t>(bike)].name
                                                       : "";
}

const char* GarageBikeInfo::DescriptionOf(int bike) {
  return bike >= 0 && bike < BikeCatalogue::kBikeCount
             ? kBikes[static_cast<size_t>(bike)].description
             : "";
}

void GarageBikeInfo::LateUpdate() {
  if (!menu) return;
  int bike = menu->bikeVisible;
  if (name) name->text = NameOf(bike);
  if (description) description->text = DescriptionOf(bike);
  if (owned) owned->gameObject()->SetActive(BikeCatalogue::IsOwned(bike));
}

}  // namespace content
