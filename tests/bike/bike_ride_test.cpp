// The fixture bike's ride: acceleration, top speed, a ramp jump and a full-lock turn. Each
// test prints its measured figures, so that tuning can be followed from the test log.
#include <cmath>
#include <cstdio>

#include "engine/core/math.h"
#include "game/bike/bike_math.h"
#include "tests/bike/bike_world.h"

namespace {

using engine::Vec3;

// Shared by the four ride tests. HoldSpeed is the one helper that advances the simulation, so a
// loop over it also counts game time: 150 calls are 3 s. The other helpers read the bike's current
// pose or log a figure.
class BikeRide : public BikeWorld {
 protected:
  // One frame of a rider holding `target` speed: full throttle below it, a touch of throttle
  // above it (the bike then coasts, without the engine braking of a closed throttle).
  void HoldSpeed(float target) {
    // Overwrites the throttle on each call, so a test that wants a steady throttle sets accelFwd
    // itself and steps with Frames or RunUntil.
    control().accelFwd = control().speed < target ? 1.0f : 0.05f;
    Frames(1);
  }
  // Signed degrees from level: a z angle of 359 reads as -1, so fabs gives the true size of a
  // small roll to either side.
  float Roll() const { return engine::DeltaDegrees(0.0f, bike.root->transform()->eulerAngles().z); }
  float Yaw() const { return bike.root->transform()->eulerAngles().y; }
  // Cosine of the tilt from vertical: 1 is upright, 0 lies on its side and negative is upside
  // down.
  float Upright() const { return bike.root->transform()->up().y; }
  void Report(const char* figure, double value) {
    std::printf("[ride] %s: %.2f\n", figure, value);
    RecordProperty(figure, std::to_string(value));
  }
};

TEST_F(BikeRide, ReachesSpeed150FromRestInUnder12Seconds) {
  Load();
  Settle(1.0);
  control().accelFwd = 1.0f;
  double t100 = RunUntil([this] { return control().speed >= 100.0f; }, 20.0);
  // RunUntil counts from its own start, hence the sum. A run that never reaches 100 already adds
  // 20 s and fails the 12 s limit.
  double t150 = t100 + RunUntil([this] { return control().speed >= 150.0f; }, 20.0);
  Report("seconds from rest to speed 100", t100);
  Report("seconds from rest to speed 150", t150);
  EXPECT_LT(t150, 12.0);
  EXPECT_LT(std::fabs(root().position().x), 1.0f) << "straight on the flat";
}

TEST_F(BikeRide, HoldsItsTopSpeedStraightWithoutWobbleOrRoll) {
  Load();
  Settle(1.0);
  control().accelFwd = 1.0f;
  Seconds(25.0);
  const float topSpeed = control().speed;
  const float x0 = root().position().x;
  const float yaw0 = Yaw();
  float maxRoll = 0.0f, maxDrift = 0.0f, maxYaw = 0.0f, minSpeed = 1e9f, maxSpeed = 0.0f;
  for (int f = 0; f < 500; ++f) {  // 10 s at top speed
    Frames(1);
    maxRoll = std::max(maxRoll, std::fabs(Roll()));
    maxDrift = std::max(maxDrift, std::fabs(root().position().x - x0));
    // Measured through DeltaDegrees because a heading near 0 can flip between 0 and 360.
    maxYaw = std::max(maxYaw, std::fabs(engine::DeltaDegrees(yaw0, Yaw())));
    minSpeed = std::min(minSpeed, control().speed);
    maxSpeed = std::max(maxSpeed, control().speed);
  }
  Report("top speed", topSpeed);
  Report("speed range over 10 s at the top", maxSpeed - minSpeed);
  Report("largest roll at top speed (degrees)", maxRoll);
  Report("sideways drift over 10 s (m)", maxDrift);
  Report("largest heading change (degrees)", maxYaw);
  EXPECT_GT(topSpeed, 150.0f);
  EXPECT_LT(maxRoll, 0.5f);
  EXPECT_LT(maxDrift, 1.0f);
  EXPECT_LT(maxYaw, 0.5f);
  EXPECT_LT(maxSpeed - minSpeed, 0.05f * topSpeed);
}

TEST_F(BikeRide, JumpsAThreeMetreRampAtSpeed120AndRidesOn) {
  const float theta = 12.0f;  // ramp angle, degrees: 3 m up over 14 m
  const float rampStart = 250.0f;
  const float rise = 3.0f;
  // About 14.1 m along the ground, which puts the lip near z = 264.1.
  const float run = rise / std::tan(theta * engine::kDegToRad);
  Load({}, [&](engine::Scene& scene) {
    float slope = rise / std::sin(theta * engine::kDegToRad);
    Vec3 normal(0.0f, std::cos(theta * engine::kDegToRad), -std::sin(theta * engine::kDegToRad));
    Vec3 topMid(0.0f, rise * 0.5f, rampStart + run * 0.5f);
    // The box centre lies half its 1 m thickness below the middle of the slope, along the normal.
    // The top face therefore starts at street level at rampStart and ends 3 m up at the lip; the
    // negative x angle raises the far end.
    Box(scene, "Ramp", topMid - normal * 0.5f, Vec3(8.0f, 1.0f, slope), Vec3(-theta, 0, 0));
  });
  Settle(1.0);
  while (root().position().z < rampStart - 5.0f && engine::Time::time() < 30.0f) HoldSpeed(120.0f);
  const float takeOffSpeed = control().speed;
  control().accelFwd = 1.0f;
  // Up the ramp and into the air.
  RunUntil([&] { return root().position().z > rampStart + run; }, 3.0);
  // If the wheels never both leave the ground, this gives up after 1 s and the flight checks below
  // judge the result.
  double airborne = RunUntil([&] { return !front().isGrounded() && !rear().isGrounded(); }, 1.0);
  (void)airborne;
  float peak = root().position().y;
  double flight = 0.0;
  float worstPitch = 0.0f;
  // Flight lasts until both wheels touch in the same frame, so a landing on one wheel still counts
  // as flying. Hitting the 5 s cap leaves flight at 5 or more, which fails the upper bound.
  while ((!front().isGrounded() || !rear().isGrounded()) && flight < 5.0) {
    Frames(1);
    flight += kFrame;
    peak = std::max(peak, root().position().y);
    worstPitch = std::max(worstPitch, std::fabs(engine::DeltaDegrees(0, root().eulerAngles().x)));
  }
  const float landingZ = root().position().z;
  float worstUpright = 1.0f;
  for (int f = 0; f < 150; ++f) {  // 3 s riding on
    HoldSpeed(120.0f);
    worstUpright = std::min(worstUpright, Upright());
  }
  // Taken after the 3 s of riding on, so it shows the recovered pose, while worstUpright keeps the
  // worst moment of the landing.
  const float settled = Upright();
  Report("speed at the ramp", takeOffSpeed);
  Report("flight time (s)", flight);
  Report("highest point above the street (m)", peak);
  Report("landing distance past the ramp's lip (m)", landingZ - (rampStart + run));
  Report("largest pitch in the air (degrees)", worstPitch);
  Report("lowest up-vector y in 3 s after landing", worstUpright);
  EXPECT_GT(takeOffSpeed, 110.0f);
  EXPECT_GT(flight, 0.1);
  EXPECT_LT(flight, 5.0);
  EXPECT_GT(worstUpright, 0.8f) << "lands on its wheels, pitching less than 37 degrees";
  EXPECT_GT(settled, 0.99f) << "and rides on level";
  EXPECT_FALSE(control().crash);
  EXPECT_TRUE(front().isGrounded());
  EXPECT_TRUE(rear().isGrounded());
  EXPECT_GT(control().speed, 80.0f) << "rides on";
  EXPECT_LT(std::fabs(root().position().x), 2.0f);
}

TEST_F(BikeRide, FullLockTurnAtSpeed40HoldsASteadyCircle) {
  Load();
  Settle(1.0);
  while (control().speed < 40.0f && engine::Time::time() < 20.0f) HoldSpeed(40.0f);
  control().steerAmount = 1.0f;
  for (int f = 0; f < 150; ++f) HoldSpeed(40.0f);  // settle into the turn
  std::vector<float> radii;
  float worstUpright = 1.0f, maxRoll = 0.0f;
  for (int second = 0; second < 6; ++second) {
    // Each pass covers 50 frames, exactly 1 s, so the heading change is already a rate per second.
    // DeltaDegrees takes the short way round, so this holds for turns below 180 degrees per
    // second.
    float yaw0 = Yaw();
    float speedSum = 0.0f;
    for (int f = 0; f < 50; ++f) {
      HoldSpeed(40.0f);
      speedSum += glm::length(bike.body->velocity());
      worstUpright = std::min(worstUpright, Upright());
      maxRoll = std::max(maxRoll, std::fabs(Roll()));
    }
    float yawRate = std::fabs(engine::DeltaDegrees(yaw0, Yaw())) * engine::kDegToRad;  // per s
    // Radius is mean speed over yaw rate: 10 m/s at 0.5 rad/s gives 20 m. A bike that hardly turns
    // gets 1e9 instead of a division by nearly zero, and so fails the 40 m limit.
    radii.push_back(yawRate > 1e-3f ? (speedSum / 50.0f) / yawRate : 1e9f);
  }
  float rMin = *std::min_element(radii.begin(), radii.end());
  float rMax = *std::max_element(radii.begin(), radii.end());
  Report("turn radius at full lock, speed 40 (m)", (rMin + rMax) * 0.5f);
  Report("turn radius spread over 6 s (m)", rMax - rMin);
  Report("largest body roll in the turn (degrees)", maxRoll);
  Report("visible lean in the turn (degrees)", control().leanAngle());
  EXPECT_LT(rMax, 40.0f) << "it turns";
  // The spread allowed scales with the circle: a smallest radius of 20 m permits 3 m.
  EXPECT_LT(rMax - rMin, 0.15f * rMin) << "a steady circle";
  EXPECT_GT(worstUpright, 0.99f) << "does not fall";
  EXPECT_FALSE(control().crash);
  EXPECT_NEAR(control().speed, 40.0f, 4.0f);
}

}  // namespace
