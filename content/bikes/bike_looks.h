// BikeLooks: how each of the four bikes looks (frame paint, rider's suit and helmet), in the
// garage's order, which is also the order of the gameplay scene's bikes ("VehicleSelected"), so
// the bike bought and chosen in the garage is the one that appears on the course (the gameplay
// scene paints its bikes in these same colours).
#pragma once

#include "engine/core/math.h"

namespace content {

struct BikeLook {
  engine::Vec4 paint;
  engine::Vec4 suit;
  engine::Vec4 helmet;
};

class BikeLooks {
 public:
  BikeLooks() = delete;

  static constexpr int kCount = 4;
  // The look of bike `index`; an index outside 0..3 gets the first bike's.
  static const BikeLook& Of(int index);
};

}  // namespace content
