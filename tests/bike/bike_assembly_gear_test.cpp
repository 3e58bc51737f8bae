// The bike as it is assembled, and its two gearboxes.
#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "tests/bike/bike_world.h"

namespace {

using engine::Vec3;

using BikeAssembly = BikeWorld;

// Wheel 0 is the front and wheel 1 the rear. The settings are changed in Load's callback, early
// enough for the colliders to be built from them, as the 1.5 stiffness below shows.
TEST_F(BikeAssembly, PhysicsWheelsSitInTheMiddlePlaneWithTheBikesSettings) {
  // A designer mounts the visible wheels off-centre; the physics wheels still go to x = 0.
  content::BikeBuildOptions options;
  Load(options, [this](engine::Scene&) {
    // The 0.12 offset gives the x = 0 check its force: on a centred axle, a collider that simply
    // copied the wheel's x would pass too.
    bike.control->bikeWheels.wheels.AxleFront->SetLocalPosition(Vec3(0.12f, 0.0f, 0.7f));
    bike.control->bikeSetting.stiffness = 1.5f;
  });
  for (int i = 0; i < 2; ++i) {
    const BikeControl::WheelComponent& w = control().wheel(i);
    engine::Transform* holder = w.collider->transform();
    EXPECT_EQ(holder->parent(), &root());
    EXPECT_EQ(holder->gameObject()->name(),
              w.wheel->gameObject()->name() + BikeControl::kPhysicsWheelSuffix);
    // The collider's holder hangs directly under the bike's root while the visible wheel hangs
    // elsewhere, so the wheel's world position is brought into root space before y and z are
    // compared.
    Vec3 wheelLocal = root().InverseTransformPoint(w.wheel->position());
    EXPECT_FLOAT_EQ(holder->localPosition().x, 0.0f);
    EXPECT_NEAR(holder->localPosition().y, wheelLocal.y, 1e-5f);
    EXPECT_NEAR(holder->localPosition().z, wheelLocal.z, 1e-5f);
    // Unlike the collider, startPos keeps the axle where it was mounted, sideways offset included.
    EXPECT_EQ(w.startPos, w.axle->localPosition());
    EXPECT_FLOAT_EQ(w.collider->suspensionDistance(), control().bikeWheels.setting.Distance);
    EXPECT_FLOAT_EQ(w.collider->suspensionSpring().spring, 35000.0f);
    EXPECT_FLOAT_EQ(w.collider->suspensionSpring().damper, 4000.0f);
    EXPECT_FLOAT_EQ(w.collider->mass(), control().bikeWheels.setting.Weight);
    EXPECT_FLOAT_EQ(w.collider->radius(), control().bikeWheels.setting.Radius);
    EXPECT_FLOAT_EQ(w.collider->forwardFriction().asymptoteValue, 0.5f);
    EXPECT_FLOAT_EQ(w.collider->forwardFriction().extremumSlip, 0.4f);
    EXPECT_FLOAT_EQ(w.collider->forwardFriction().asymptoteSlip, 0.8f);
    EXPECT_FLOAT_EQ(w.collider->forwardFriction().stiffness, 1.5f);
    EXPECT_FLOAT_EQ(w.collider->sidewaysFriction().asymptoteValue, 0.75f);
    EXPECT_FLOAT_EQ(w.collider->sidewaysFriction().extremumSlip, 0.2f);
    EXPECT_FLOAT_EQ(w.collider->sidewaysFriction().asymptoteSlip, 0.5f);
    EXPECT_FLOAT_EQ(w.collider->sidewaysFriction().stiffness, 1.5f);
  }
  EXPECT_FLOAT_EQ(control().wheel(0).maxSteer, 30.0f);
  EXPECT_FALSE(control().wheel(0).drive);
  EXPECT_FLOAT_EQ(control().wheel(1).maxSteer, 0.0f);
  EXPECT_TRUE(control().wheel(1).drive);
  // Gear 0 is reverse, and an automatic bike starts there. Neutral is a separate flag, not a gear
  // number.
  EXPECT_EQ(control().currentGear, 0);
  EXPECT_FALSE(control().NeutralGear);
  EXPECT_FLOAT_EQ(control().powerShift, 100.0f);
  // A full powerShift of 100 does not by itself make the boost available.
  EXPECT_FALSE(control().boostAvailable());
  EXPECT_TRUE(control().grounded);
  EXPECT_FALSE(control().crash);
}

TEST_F(BikeAssembly, SettledBikeRestsOnItsWheelsWithTheBodyClearOfTheGround) {
  Load();
  control().activeControl = false;
  Settle(2.0);
  EXPECT_TRUE(front().isGrounded());
  EXPECT_TRUE(rear().isGrounded());
  // A small bound instead of zero, since a simulated body held up by springs can keep a trace of
  // motion.
  EXPECT_LT(glm::length(bike.body->velocity()), 0.05f) << "no jitter at rest";
  // The wheels carry the bike: the body's box stays clear of the street.
  const BikeTuning tuning;
  // The box centre is measured from the root, so its underside is half the box height below that
  // centre. Using plain y assumes the bike stands upright.
  float boxBottom = root().position().y + tuning.bodyCenter.y - tuning.bodySize.y * 0.5f;
  EXPECT_GT(boxBottom, 0.1f);
  // Positive compression shows the springs bear weight, which ground contact alone would not.
  EXPECT_GT(front().compression(), 0.0f);
  EXPECT_GT(rear().compression(), 0.0f);
  // Only the front wheel steers and only the rear one is driven: nothing moves at rest.
  EXPECT_FLOAT_EQ(rear().steerAngle(), 0.0f);
}

using AutomaticGearbox = BikeWorld;

TEST_F(AutomaticGearbox, FirstThrottleShiftsToFirstAndUpShiftsComeASecondApart) {
  Load();
  Settle(0.5);
  control().accelFwd = 1.0f;
  Frames(1);
  EXPECT_EQ(control().currentGear, 1) << "the first step from rest leaves reverse";
  // Climb through the gears at full throttle, recording when each shift happens.
  std::vector<double> shiftTimes;
  int gear = control().currentGear;
  // The frame limit ends the loop if the bike stops climbing; the size check below then reports
  // it.
  for (int f = 0; f < 1000 && gear < 5; ++f) {
    Frames(1);
    if (control().currentGear != gear) {
      EXPECT_EQ(control().currentGear, gear + 1);
      gear = control().currentGear;
      shiftTimes.push_back(engine::Time::timeSinceLevelLoad());
    }
  }
  ASSERT_GE(shiftTimes.size(), 2u) << "the bike should climb at least two gears";
  // The shift from reverse to first happened before recording began, so the first gap measured is
  // between the next two up-shifts. The small tolerance absorbs rounding in the frame times.
  for (size_t i = 1; i < shiftTimes.size(); ++i)
    EXPECT_GE(shiftTimes[i] - shiftTimes[i - 1], 1.0 - 1e-3);
}

TEST_F(AutomaticGearbox, BackPedalAtAStandstillSelectsReverseAndTheBikeBacksUp) {
  Load();
  Settle(0.5);
  control().accelFwd = 1.0f;
  Frames(1);
  ASSERT_EQ(control().currentGear, 1);
  control().accelFwd = 0.0f;
  // The back pedal runs negative: -1 is fully pressed.
  control().accelBack = -1.0f;
  Seconds(1.1);  // a down-shift waits out the second after the up-shift
  EXPECT_EQ(control().currentGear, 0);
  EXPECT_TRUE(control().Backward);
  Seconds(2.0);
  // Throttle stays positive in reverse; only the velocity along the bike's forward axis turns
  // negative.
  EXPECT_GT(control().throttle(), 0.0f) << "the back pedal drives through the reverse ratio";
  EXPECT_LT(glm::dot(bike.body->velocity(), root().forward()), -1.0f) << "it moves backwards";
}

TEST_F(AutomaticGearbox, DownShiftsOnlyAfterATenthOfASecond) {
  Load();
  Settle(0.5);
  // Writing the gear directly is not a shift and starts no wait, so the first ShiftDown goes
  // through at once and the second, in the same instant, is refused.
  control().currentGear = 3;
  control().ShiftDown();
  EXPECT_EQ(control().currentGear, 2);
  control().ShiftDown();
  EXPECT_EQ(control().currentGear, 2) << "too soon";
  control().ShiftUp();
  EXPECT_EQ(control().currentGear, 2) << "an up-shift waits too";
  Seconds(0.12);
  control().activeControl = false;  // keep the automatic rules out of the way
  control().ShiftDown();
  EXPECT_EQ(control().currentGear, 1);
}

TEST_F(AutomaticGearbox, NeverShiftsPastTheTopGearOrBelowReverse) {
  Load();
  // Gears are set directly to reach both ends of the box without riding there; a shift beyond
  // either end leaves the gear unchanged.
  control().currentGear = 5;
  control().ShiftUp();
  EXPECT_EQ(control().currentGear, 5);
  control().currentGear = 0;
  control().ShiftDown();
  EXPECT_EQ(control().currentGear, 0);
}

using ManualGearbox = BikeWorld;

// The manual box runs reverse, neutral, 1, 2, ...: a table of moves from each state.
TEST_F(ManualGearbox, RunsReverseNeutralFirstSecond) {
  content::BikeBuildOptions options;
  options.automaticGear = false;
  Load(options);
  EXPECT_EQ(control().currentGear, 0);
  EXPECT_TRUE(control().NeutralGear) << "a manual bike starts in neutral";
  struct Move {
    bool up;
    int gear;
    bool neutral;
  };
  // Reverse and neutral both report gear 0, so only the flag tells them apart. From neutral the
  // moves go 1, 2, 1, neutral, reverse, still reverse at the bottom, neutral, 1.
  const Move moves[] = {{true, 1, false},  {true, 2, false},  {false, 1, false}, {false, 0, true},
                        {false, 0, false}, {false, 0, false}, {true, 0, true},   {true, 1, false}};
  for (const Move& m : moves) {
    Seconds(1.05);  // every change waits out the previous one
    m.up ? control().ShiftUp() : control().ShiftDown();
    EXPECT_EQ(control().currentGear, m.gear) << (m.up ? "up" : "down");
    EXPECT_EQ(control().NeutralGear, m.neutral) << (m.up ? "up" : "down");
  }
}

TEST_F(ManualGearbox, PageKeysShiftOnlyWhileTheControlsAreActive) {
  content::BikeBuildOptions options;
  options.automaticGear = false;
  Load(options);
  Seconds(1.05);
  engine::Input::PressKey(engine::Key::PageUp);
  Frames(1);
  // The key is held for exactly one frame, so the press is seen once and moves the box one step,
  // from neutral to first.
  engine::Input::ReleaseKey(engine::Key::PageUp);
  EXPECT_EQ(control().currentGear, 1);
  EXPECT_FALSE(control().NeutralGear);
  Seconds(1.05);
  control().activeControl = false;
  engine::Input::PressKey(engine::Key::PageDown);
  Frames(1);
  EXPECT_EQ(control().currentGear, 1);
  EXPECT_FALSE(control().NeutralGear);
  // In neutral the engine sample follows the throttle, not the wheel, and no torque flows.
  control().activeControl = true;
  // Let go before another frame runs, so the press made while the controls were off cannot shift
  // once they are back on.
  engine::Input::ReleaseKey(engine::Key::PageDown);
  // Longer than the tenth of a second a down-shift waits. The next PageDown then takes first gear
  // to neutral, as in the table of moves above.
  Seconds(0.2);
  engine::Input::PressKey(engine::Key::PageDown);
  Frames(1);
  engine::Input::ReleaseKey(engine::Key::PageDown);
  ASSERT_TRUE(control().NeutralGear);
  control().accelFwd = 1.0f;
  Seconds(1.0);
  EXPECT_FLOAT_EQ(rear().motorTorque(), 0.0f);
  EXPECT_GT(control().motorRPM, 1000.0f) << "the engine revs freely in neutral";
}

}  // namespace

namespace {

// A bike missing a required part says which one and stays off, instead of crashing the game.
TEST_F(BikeAssembly, AMissingPartIsNamedAndTheBikeStaysOff) {
  struct Case {
    const char* field;
    std::function<void(content::BikeBuild&)> breakIt;
  };
  // The one-entry gear list is not empty, but it holds only gear 0, reverse, so a bike without a
  // forward gear counts as missing a part too.
  const Case cases[] = {
      {"bikeWheels.wheels.wheelFront",
       [](content::BikeBuild& b) { b.control->bikeWheels.wheels.wheelFront = nullptr; }},
      {"bikeWheels.wheels.AxleBack",
       [](content::BikeBuild& b) { b.control->bikeWheels.wheels.AxleBack = nullptr; }},
      {"bikeSetting.MainBody",
       [](content::BikeBuild& b) { b.control->bikeSetting.MainBody = nullptr; }},
      {"bikeSetting.gears", [](content::BikeBuild& b) { b.control->bikeSetting.gears = {3.0f}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Capturing starts before Load so that messages logged during loading are caught, and each
    // case has its own capture so an earlier bike's message cannot satisfy a later check.
    engine::LogCapture log;
    Load({}, [&](engine::Scene&) { c.breakIt(bike); });
    // A second of full throttle would run the driving code into the missing part if the bike were
    // still being updated.
    control().accelFwd = 1.0f;
    Seconds(1.0);
    EXPECT_TRUE(log.Contains(std::string("BikeControl on 'Bike': ") + c.field));
    EXPECT_FALSE(control().enabled());
    // Being disabled does not block a direct call, so CrashBike has to cope with the missing part
    // itself; the two frames after it let any follow-up run.
    control().CrashBike();  // a hammer can still hit it
    Frames(2);
  }
}

}  // namespace
