/*
 * Answers price and ownership questions about a bike index from one constant table of the bikes
 * for sale. The queries go through a shared bounds check, so an index without a table row gives no
 * price, no key and an empty text, while ownership is read afresh from the saved state.
 */
#include "game/front_end/bike_catalogue.h"

#include <array>

namespace {

struct BikeForSale {
  IntKey key;
  int32_t price;
};

constexpr std::array<BikeForSale, 3> kForSale{{
    {SavedState::Vehicle01, 2000},
    {SavedState::Vehicle02, 4000},
    {SavedState::Vehicle03, 6000},
}};

// Row is index minus one because the free bike 0 has no row: bike 3 reads row 2, 6000 coins.
const BikeForSale* ForSale(int bike) {
  if (bike < 1 || bike >= BikeCatalogue::kBikeCount) return nullptr;
  return &kForSale[static_cast<size_t>(bike - 1)];
}

}  // namespace

std::optional<int32_t> BikeCatalogue::PriceOf(int bike) {
  const BikeForSale* sale = ForSale(bike);
  if (!sale) return std::nullopt;
  return sale->price;
}

std::string BikeCatalogue::PriceText(int bike) {
  std::optional<int32_t> price = PriceOf(bike);
  return price ? std::to_string(*price) + " Coins" : std::string();
}

std::optional<IntKey> BikeCatalogue::OwnershipKey(int bike) {
  const BikeForSale* sale = ForSale(bike);
  if (!sale) return std::nullopt;
  return sale->key;
}

bool BikeCatalogue::IsOwned(int bike) {
  if (bike == 0) return true;
  std::optional<IntKey> key = OwnershipKey(bike);
  return key && SavedState::Read(*key) != 0;
}
