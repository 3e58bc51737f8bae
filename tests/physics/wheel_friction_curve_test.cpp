// The tyre's friction curve: rise to the peak, fall to the asymptote, flat beyond.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/wheel_friction_curve.h"

using engine::WheelFrictionCurve;

TEST(WheelFrictionCurveTest, ValuesAtTheCurvesLandmarks) {
  const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
  struct Case {
    float slip;
    float expected;  // before stiffness
  };
  const Case cases[] = {
      {0.0f, 0.0f}, {0.4f, 1.0f}, {0.6f, 0.75f},
      {0.8f, 0.5f}, {1.6f, 0.5f}, {-0.4f, 1.0f},  // symmetric
  };
  for (const Case& c : cases)
    EXPECT_NEAR(curve.Evaluate(c.slip), c.expected * curve.stiffness, 1e-5f) << c.slip;
  // Rising all the way to the peak, falling all the way to the asymptote.
  for (float s = 0.01f; s < 0.4f; s += 0.01f)
    EXPECT_LT(curve.Evaluate(s - 0.01f), curve.Evaluate(s));
  for (float s = 0.41f; s < 0.8f; s += 0.01f)
    EXPECT_GT(curve.Evaluate(s - 0.01f), curve.Evaluate(s));
}

TEST(WheelFrictionCurveTest, SanitisedCurveNeverYieldsNaNOrNegativeGrip) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  WheelFrictionCurve bad{nan, -1.0f, -3.0f, nan, inf};
  WheelFrictionCurve c = bad.Sanitised();
  for (float s : {0.0f, 0.1f, 1.0f, 100.0f, nan}) {
    float v = c.Evaluate(s);
    EXPECT_TRUE(std::isfinite(v)) << s;
    EXPECT_GE(v, 0.0f) << s;
  }
  EXPECT_GE(c.asymptoteSlip, c.extremumSlip);
}
