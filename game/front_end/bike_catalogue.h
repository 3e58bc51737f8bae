// BikeCatalogue: which of the garage's bikes (BikeTable) cost coins and how much, and whether
// the player owns them.
//
// Bike 0 is free and always owned; the others are bought once and owned for good (their saved
// key holds 1, and any non-zero value counts).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/state/saved_state.h"

class BikeCatalogue {
 public:
  BikeCatalogue() = delete;

  // The price in coins, or nothing for the free bike and for indices outside the garage.
  static std::optional<int32_t> PriceOf(int bike);
  // The text shown under a bike for sale ("2000 Coins"); empty when it has no price.
  static std::string PriceText(int bike);
  // The saved key that records the purchase of a bike for sale.
  static std::optional<IntKey> OwnershipKey(int bike);
  static bool IsOwned(int bike);
};
