// BikeTable: every fact about each of the garage's bikes in one row: what it costs and the
// saved key that records its purchase, its name and blurb in the garage, its gearbox, whether
// it carries the police lights (with their siren), its colours and what its tuning changes.
//
// Rows follow "VehicleSelected": the garage's display bikes, the gameplay scene's bikes and the
// ghost and replay figures are all built from the row of the same index, so the bike bought and
// chosen in the garage is the one that appears on the course. Every bike shares the engine,
// crash, boost and gear sounds; the police bike adds its siren.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "game/bike/bike_tuning.h"
#include "game/state/saved_state.h"

// How a bike and its rider look: frame paint, the rider's suit and helmet.
struct BikeLook {
  engine::Vec4 paint;
  engine::Vec4 suit;
  engine::Vec4 helmet;
};

struct BikeFacts {
  // Coins it costs, and the saved key that holds 1 once it is bought; the free starter has
  // neither (price 0, no key).
  int32_t price = 0;
  const IntKey* ownershipKey = nullptr;
  const char* name = "";
  const char* blurb = "";
  // A manual gearbox is shifted by the player (GEAR + / GEAR -, Page Up / Page Down).
  bool manualGearbox = false;
  // Red and blue lights on the frame and a siren, switched with E.
  bool policeLights = false;
  BikeLook look;
  BikeTuning tuning;
};

class BikeTable {
 public:
  BikeTable() = delete;

  static constexpr int kCount = 4;

  static bool Has(int bike) { return bike >= 0 && bike < kCount; }
  // The row of bike `bike`; an index outside the table gets the starter's.
  static const BikeFacts& Of(int bike);
};
