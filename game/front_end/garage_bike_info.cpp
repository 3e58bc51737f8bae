#include "game/front_end/garage_bike_info.h"

#include <array>

#include "engine/ui/text.h"
#include "game/front_end/bike_catalogue.h"
#include "game/front_end/main_menu.h"

namespace {
struct BikeBlurb {
  const char* name;
  const char* description;
};
constexpr std::array<BikeBlurb, BikeCatalogue::kBikeCount> kBikes{{
    {"STREET RAT", "The starter: light and forgiving."},
    {"RED TOURER", "Heavier, with more grip; slower to pick up speed."},
    {"GREEN RACER",
     "Light and quick, twitchy at speed.\nManual gears: GEAR + / GEAR - (Page Up / Page Down)."},
    {"INTERCEPTOR", "The police bike: stiff springs, firm grip, lights (E)."},
}};
}  // namespace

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
