// The bike's scalar helpers: limits and the damped heading approach.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"
#include "game/bike/bike_math.h"

namespace {

struct Case {
  const char* what;
  float got;
  float want;
};

TEST(BikeMath, HelpersAtTheirLimits) {
  const Case cases[] = {
      {"lerp halfway", BikeMath::lerp(2, 4, 0.5f), 3},
      {"lerp factor above 1 is held at 1", BikeMath::lerp(2, 4, 7), 4},
      {"lerp negative factor is held at 0", BikeMath::lerp(2, 4, -1), 2},
      {"approach moves by the step", BikeMath::approach(10, 0, 3), 7},
      {"approach never passes the target", BikeMath::approach(1, 0, 3), 0},
      {"approach upwards", BikeMath::approach(-5, 5, 2), -3},
      {"clamp below", BikeMath::clamp(-2, 0, 1), 0},
      {"clamp above", BikeMath::clamp(5, 0, 1), 1},
      {"clamp inside", BikeMath::clamp(0.25f, 0, 1), 0.25f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;
}

// The camera heading must settle on the bike's heading the short way round, without
// overshooting, and carry its rate from one frame to the next.
TEST(BikeMath, SmoothAngleSettlesTheShortWayWithoutOvershoot) {
  float angle = 350.0f;
  float velocity = 0.0f;
  float previousGap = 30.0f;
  bool rising = true;
  for (int frame = 0; frame < 240; ++frame) {
    angle = BikeMath::smoothAngle(angle, 20.0f, velocity, 0.3f, 1.0f / 60.0f);
    float gap = engine::DeltaDegrees(angle, 20.0f);
    EXPECT_GE(gap, -1e-3f) << "overshot at frame " << frame;
    rising = rising && gap <= previousGap + 1e-4f;
    previousGap = gap;
  }
  EXPECT_TRUE(rising) << "the gap must close monotonically";
  EXPECT_NEAR(engine::WrapDegrees(angle), 20.0f, 0.05f);
  // Half-way after about one smoothing time: critically damped, not a snap.
  float a = 0.0f, v = 0.0f;
  for (int frame = 0; frame < 18; ++frame) a = BikeMath::smoothAngle(a, 90, v, 0.3f, 1 / 60.f);
  EXPECT_GT(a, 30.0f);
  EXPECT_LT(a, 80.0f);
  EXPECT_GT(v, 0.0f) << "the rate is kept between frames";
}

}  // namespace
