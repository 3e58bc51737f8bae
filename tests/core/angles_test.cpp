// Angle wrap-around and the shorter-way blend every heading, wheel spin and camera turn uses.
#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace {

// The `got` value is computed while the table is built, so a failing row can be recognised only by
// its `what` text.
struct Case {
  const char* what;
  float got;
  float want;
};

TEST(Angles, WrapTurnAndBlendTheShorterWayRound) {
  using engine::DeltaDegrees;
  using engine::LerpDegrees;
  using engine::WrapDegrees;
  // LerpDegrees does not wrap its result: halfway from 350 to 10 is 350 + 20 / 2 = 360, not 0. The
  // tiny negative row compares inside the table because -1e-7 + 360 rounds to exactly 360 in a
  // float, and the tolerance below could not tell that from a value just under it.
  const Case cases[] = {
      {"wrap negative", WrapDegrees(-90), 270},
      {"wrap above a turn", WrapDegrees(725), 5},
      {"wrap of a full turn", WrapDegrees(360), 0},
      {"wrap tiny negative stays below 360", WrapDegrees(-1e-7f) < 360.0f ? 1.0f : 0.0f, 1},
      {"turn over 0 upwards", DeltaDegrees(350, 10), 20},
      {"turn over 0 downwards", DeltaDegrees(10, 350), -20},
      {"turn of several laps", DeltaDegrees(0, 725), 5},
      {"half a turn counts as +180", DeltaDegrees(0, 180), 180},
      {"half a turn the other way too", DeltaDegrees(180, 0), 180},
      {"blend goes the short way over 0", LerpDegrees(350, 10, 0.5f), 360},
      {"blend the short way back", LerpDegrees(10, 350, 0.5f), 0},
      {"blend with the full factor lands on the target angle",
       WrapDegrees(LerpDegrees(-30, 200, 1)), 200},
      {"blend factor above 1 is held at 1", LerpDegrees(0, 90, 3), 90},
      {"blend negative factor is held at 0", LerpDegrees(0, 90, -1), 0},
  };
  // Floats near 360 lie about 3e-5 apart, so 1e-4 leaves room for a few rounding steps.
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;
}

}  // namespace
