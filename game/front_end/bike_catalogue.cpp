#include "game/front_end/bike_catalogue.h"

#include "game/bike/bike_table.h"

namespace {

// The row of a bike for sale; null for the free starter and for indices outside the garage.
const BikeFacts* ForSale(int bike) {
  if (!BikeTable::Has(bike) || !BikeTable::Of(bike).ownershipKey) return nullptr;
  return &BikeTable::Of(bike);
}

}  // namespace

std::optional<int32_t> BikeCatalogue::PriceOf(int bike) {
  const BikeFacts* sale = ForSale(bike);
  if (!sale) return std::nullopt;
  return sale->price;
}

std::string BikeCatalogue::PriceText(int bike) {
  std::optional<int32_t> price = PriceOf(bike);
  return price ? std::to_string(*price) + " Coins" : std::string();
}

std::optional<IntKey> BikeCatalogue::OwnershipKey(int bike) {
  const BikeFacts* sale = ForSale(bike);
  if (!sale) return std::nullopt;
  return *sale->ownershipKey;
}

bool BikeCatalogue::IsOwned(int bike) {
  if (bike == 0) return true;
  std::optional<IntKey> key = OwnershipKey(bike);
  return key && SavedState::Read(*key) != 0;
}
