// The drive step on the fixture bike: limits, brakes, grip, air, boost, wheelie and roll hold.
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/math.h"
#include "game/bike/bike_math.h"
#include "tests/bike/bike_world.h"

namespace {

using engine::Vec3;

using BikeDrive = BikeWorld;

// Throttle held until the bike's speed reaches `limit`; the step that sees the limit cuts the
// drive torque and brakes the rear wheel with 2000 instead.
TEST_F(BikeDrive, DriveTorqueStopsAtTheSpeedLimitsWithALimiterBrake) {
  struct Case {
    const char* what;
    bool reverse;
  };
  for (const Case& c : {Case{"forward", false}, Case{"reverse", true}}) {
    SCOPED_TRACE(c.what);
    Load();
    control().bikeSetting.LimitForwardSpeed = 20.0f;
    control().bikeSetting.LimitBackwardSpeed = 10.0f;
    const float limit = c.reverse ? 10.0f : 20.0f;
    Settle(0.5);
    (c.reverse ? control().accelBack : control().accelFwd) = c.reverse ? -1.0f : 1.0f;
    double t = RunUntil([&] { return control().speed >= limit; }, 10.0);
    ASSERT_LT(t, 10.0) << "the bike should reach speed " << limit;
    EXPECT_EQ(control().currentGear, c.reverse ? 0 : 1);
    EXPECT_FLOAT_EQ(rear().motorTorque(), 0.0f);
    EXPECT_FLOAT_EQ(rear().brakeTorque(), 2000.0f);
    // Held there: the limiter keeps the speed close to the limit.
    Seconds(3.0);
    EXPECT_LT(control().speed, limit * 1.25f);
  }
}

TEST_F(BikeDrive, EngineSpeedAboveTheRedLineDropsTo5200) {
  Load();
  Settle(0.5);
  control().motorRPM = 5800.0f;  // 5800 * 0.95 = 5510 before this step's sample
  Frames(1);
  EXPECT_FLOAT_EQ(control().motorRPM, 5200.0f) << "a drop, not a clamp at 5500";
}

TEST_F(BikeDrive, BrakeTorquesByPedalAndHandBrake) {
  Load();
  Settle(0.5);
  // Coasting: engine braking on both wheels.
  Frames(1);
  EXPECT_FLOAT_EQ(front().brakeTorque(), 3000.0f);
  EXPECT_FLOAT_EQ(rear().brakeTorque(), 3000.0f);
  // Back pedal: full brake on both.
  control().currentGear = 2;  // out of reverse, so the pedal brakes instead of reversing
  control().accelBack = -1.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(front().brakeTorque(), 8000.0f);
  EXPECT_FLOAT_EQ(rear().brakeTorque(), 8000.0f);
  // Throttle: no brake.
  control().accelBack = 0.0f;
  control().accelFwd = 1.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(front().brakeTorque(), 0.0f);
}

TEST_F(BikeDrive, HandBrakeWithThrottleLoosensOnlyTheRearTyre) {
  Load();
  Settle(1.0);
  const float stiffness = control().bikeSetting.stiffness;
  control().accelFwd = 0.5f;
  control().brake = true;
  Frames(1);
  front().SetBrakeTorque(1234.0f);
  for (int step = 0; step < 20; ++step) {
    float before = control().rearSlip();
    Frames(1);
    float expected = before + (3.0f - before) * 0.5f * 0.01f;
    ASSERT_NEAR(control().rearSlip(), expected, 1e-5f) << "step " << step;
    EXPECT_FLOAT_EQ(rear().forwardFriction().stiffness, stiffness / control().rearSlip());
    EXPECT_FLOAT_EQ(rear().sidewaysFriction().stiffness, stiffness / control().rearSlip());
  }
  EXPECT_FLOAT_EQ(front().brakeTorque(), 1234.0f) << "the hand brake leaves the front alone";
  EXPECT_FLOAT_EQ(front().forwardFriction().stiffness, stiffness);
  EXPECT_FLOAT_EQ(rear().brakeTorque(), 8000.0f);
  EXPECT_FLOAT_EQ(rear().motorTorque(), 0.0f);
}

TEST_F(BikeDrive, BothWheelsInTheAirGetTheDownwardForceTwice) {
  content::BikeBuildOptions options;
  options.position = Vec3(0.0f, 30.0f, 0.0f);
  Load(options);
  Frames(3);
  float before = bike.body->velocity().y;
  Frames(1);
  float dv = bike.body->velocity().y - before;
  float mass = bike.body->mass();
  float expected = -(9.81f + 2.0f * 10000.0f / mass) * 0.02f;
  EXPECT_NEAR(dv, expected, std::fabs(expected) * 0.03f);
  EXPECT_EQ(bike.body->centerOfMass(), Vec3(0.0f, 0.2f, 0.0f));
  EXPECT_FLOAT_EQ(bike.body->angularDrag(), 1.0f);
  EXPECT_FALSE(control().grounded);
  // Suspension hangs fully out in the air.
  for (int i = 0; i < 2; ++i) {
    const BikeControl::WheelComponent& w = control().wheel(i);
    EXPECT_FLOAT_EQ(w.axle->localPosition().y,
                    w.startPos.y - control().bikeWheels.setting.Distance);
  }
}

TEST_F(BikeDrive, OnTheGroundTheBodyKeepsItsRidingCentreAndDrag) {
  Load();
  Settle(1.0);
  EXPECT_EQ(bike.body->centerOfMass(), control().bikeSetting.shiftCentre);
  EXPECT_FLOAT_EQ(bike.body->angularDrag(), 10.0f);
  EXPECT_TRUE(control().grounded);
  EXPECT_EQ(bike.body->constraints(), engine::RigidbodyConstraints::FreezeRotationZ);
}

// Rides a manual bike up to about `speed` in `gear` (manual, so the test picks the gear).
void RideManualTo(BikeWorld& w, BikeControl& c, int gear, float speed,
                  const std::function<void(int)>& frames) {
  for (int g = 0; g < gear; ++g) {
    frames(55);
    c.ShiftUp();
  }
  c.accelFwd = 1.0f;
  for (int f = 0; f < 1500 && c.speed < speed; ++f) frames(1);
  (void)w;
}

TEST_F(BikeDrive, BoostNeedsSecondGearSpeedAndReserveThenDrainsAndRefills) {
  content::BikeBuildOptions options;
  options.automaticGear = false;
  Load(options);
  auto frames = [this](int n) { Frames(n); };
  RideManualTo(*this, control(), 1, 25.0f, frames);
  ASSERT_GT(control().speed, 15.0f);
  control().shift = true;
  Seconds(0.5);
  EXPECT_FALSE(control().boosting()) << "no boost in first gear";
  EXPECT_FLOAT_EQ(control().powerShift, 100.0f);

  control().ShiftUp();
  ASSERT_EQ(control().currentGear, 2);
  Seconds(1.0);
  EXPECT_TRUE(control().boosting());
  EXPECT_NEAR(control().powerShift, 80.0f, 0.5f) << "drains 20 per second";
  EXPECT_FLOAT_EQ(control().curTorque, control().bikeSetting.shiftPower);
  double emptyAfter = 1.0 + RunUntil([this] { return control().powerShift == 0.0f; }, 6.0);
  EXPECT_NEAR(emptyAfter, 5.0, 0.05) << "a full reserve lasts 5 s";
  Frames(1);
  EXPECT_FALSE(control().boostAvailable());
  EXPECT_FALSE(control().boosting());
  EXPECT_FLOAT_EQ(control().curTorque, control().bikeSetting.bikePower);

  // Spent, with the button still held: the reserve refills at 30 per second and the boost
  // comes back only once it is past 20.
  Seconds(0.5);
  EXPECT_NEAR(control().powerShift, 15.0f, 0.7f);
  EXPECT_FALSE(control().boosting()) << "not available below 20";
  Seconds(0.3);
  EXPECT_TRUE(control().boosting());
}

TEST_F(BikeDrive, WheelieRisesOnlyWhileBoostingAndLiftsTheFrontWheelOffTheRules) {
  content::BikeBuildOptions options;
  options.automaticGear = false;
  Load(options);
  auto frames = [this](int n) { Frames(n); };
  RideManualTo(*this, control(), 2, 30.0f, frames);
  EXPECT_FLOAT_EQ(control().wheelieAngle(), 0.0f) << "throttle alone never lifts the nose";
  control().shift = true;
  Seconds(0.5);
  ASSERT_TRUE(control().boosting());
  EXPECT_GT(control().wheelieAngle(), 5.0f);
  EXPECT_LE(control().wheelieAngle(), 40.0f + 2.0f);
  // The front wheel counts as airborne: its axle hangs fully out.
  const BikeControl::WheelComponent& f = control().wheel(0);
  EXPECT_FLOAT_EQ(f.axle->localPosition().y, f.startPos.y - control().bikeWheels.setting.Distance);
  // The visible body pitches nose up by the wheelie angle.
  float pitch = bike.mainBody->localEulerAngles().x;
  EXPECT_NEAR(engine::DeltaDegrees(pitch, -control().wheelieAngle()), 0.0f, 0.5f);
  control().shift = false;
  Seconds(1.0);
  EXPECT_FLOAT_EQ(control().wheelieAngle(), 0.0f);
}

TEST_F(BikeDrive, RollIsHeldUprightOrUpsideDown) {
  struct Case {
    float roll;
    float held;
  };
  for (const Case& c :
       {Case{30.0f, 0.0f}, Case{-60.0f, 0.0f}, Case{120.0f, 180.0f}, Case{250.0f, 180.0f}}) {
    SCOPED_TRACE(c.roll);
    content::BikeBuildOptions options;
    options.position = Vec3(0.0f, 40.0f, 0.0f);  // in the air, clear of any contact
    Load(options, [this, c](engine::Scene&) {
      bike.root->transform()->SetEulerAngles(Vec3(0.0f, 45.0f, c.roll));
    });
    Frames(3);
    float roll = root().eulerAngles().z;
    EXPECT_NEAR(engine::DeltaDegrees(roll, c.held), 0.0f, 0.5f);
    EXPECT_NEAR(engine::DeltaDegrees(root().eulerAngles().y, 45.0f), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(control().rollHold(), c.held);
  }
}

TEST_F(BikeDrive, InactiveControlsClearEveryInput) {
  Load();
  Settle(0.5);
  control().activeControl = false;
  control().accelFwd = 1.0f;
  control().steerAmount = 1.0f;
  control().brake = true;
  control().shift = true;
  Seconds(0.5);
  EXPECT_FLOAT_EQ(control().throttle(), 0.0f);
  EXPECT_FLOAT_EQ(control().steer, 0.0f);
  EXPECT_FALSE(control().brake);
  EXPECT_FALSE(control().shift);
  EXPECT_LT(control().speed, 1.0f);
}

TEST_F(BikeDrive, SteeringFollowsItsTargetAndNarrowsWithSpeed) {
  Load();
  Settle(0.5);
  control().steerAmount = 1.0f;
  Frames(1);
  EXPECT_NEAR(control().steer, 0.07f, 1e-6f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(control().steer, 1.0f);
  EXPECT_NEAR(front().steerAngle(), 30.0f, 1e-4f) << "full lock at rest";
  EXPECT_FLOAT_EQ(rear().steerAngle(), 0.0f);
  // The handlebar follows the front wheel's steer angle.
  Frames(1);
  engine::Quat bar = bike.handlebar->localRotation();
  EXPECT_NEAR(engine::WrapDegrees(engine::EulerFromQuat(bar).y), 30.0f, 0.5f);
}

}  // namespace
