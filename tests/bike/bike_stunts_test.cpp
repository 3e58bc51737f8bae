// The bike's tricks on the fixture street: flips, 180s and hops done by the physics body.
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/bike/bike_control.h"
#include "game/bike/bike_stunts.h"
#include "game/state/control_hub.h"
#include "tests/bike/bike_world.h"

namespace {

using engine::Vec3;

class BikeStuntsTest : public BikeWorld {
 protected:
  void LoadWithHub() {
    Load({}, [](engine::Scene& scene) {
      scene.CreateObject(controlHub::kObjectName)->AddComponent<controlHub>();
    });
    Settle();
    stunts = bike.root->GetComponent<BikeStunts>();
    hub = runtime->activeScene()->FindObjectOfType<controlHub>();
  }
  Vec3 Forward() const { return bike.root->transform()->forward(); }
  Vec3 Up() const { return bike.root->transform()->up(); }
  // Runs the trick to its end, following how far the bike has turned over end to end (degrees,
  // unwrapped: how its up axis turned towards its first forward axis) and the greatest height
  // the bike reached.
  void RunTrick(float& pitched, float& highest, double& seconds) {
    const Vec3 forward0 = Forward(), up0 = Up();
    float last = 0.0f;
    pitched = 0.0f;
    highest = bike.root->transform()->position().y;
    seconds = RunUntil(
        [&] {
          const Vec3 u = Up();
          const float angle =
              std::atan2(glm::dot(u, forward0), glm::dot(u, up0)) * engine::kRadToDeg;
          pitched += engine::WrapDegrees(angle - last + 180.0f) - 180.0f;
          last = angle;
          highest = std::max(highest, bike.root->transform()->position().y);
          return stunts->trick() == BikeStunts::Trick::None;
        },
        6.0);
  }

  BikeStunts* stunts = nullptr;
  controlHub* hub = nullptr;
};

TEST_F(BikeStuntsTest, EachTrickLeavesTheGroundTurnsAsItSaysAndLandsOnItsWheels) {
  struct Case {
    const char* name;
    BikeStunts::Trick trick;
    float pitch;  // nose-up degrees turned over
    float yaw;    // heading change
    float rise;   // at least this high off the ground
  } cases[] = {
      {"flip", BikeStunts::Trick::Flip, 360.0f, 0.0f, 1.0f},
      {"180", BikeStunts::Trick::HalfTurn, 0.0f, 180.0f, 1.0f},
      {"hop", BikeStunts::Trick::Hop, 0.0f, 0.0f, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadWithHub();
    const float groundY = bike.root->transform()->position().y;
    const float yaw0 = bike.root->transform()->eulerAngles().y;
    const bool started = c.trick == BikeStunts::Trick::Flip       ? stunts->Flip()
                         : c.trick == BikeStunts::Trick::HalfTurn ? stunts->HalfTurn()
                                                                  : stunts->Hop();
    ASSERT_TRUE(started);
    EXPECT_EQ(stunts->trick(), c.trick);
    EXPECT_TRUE(hub->inStunt);
    float pitched = 0.0f, highest = 0.0f;
    double seconds = 0.0;
    RunTrick(pitched, highest, seconds);
    EXPECT_LT(seconds, 2.5);
    EXPECT_FALSE(hub->inStunt);
    EXPECT_NEAR(std::fabs(pitched), c.pitch, 20.0f);
    EXPECT_GT(highest - groundY, c.rise);
    const float turned = engine::WrapDegrees(bike.root->transform()->eulerAngles().y - yaw0);
    EXPECT_NEAR(std::fabs(engine::WrapDegrees(turned + 180.0f) - 180.0f), c.yaw, 10.0f);
    Seconds(0.5);
    EXPECT_FALSE(bike.control->crash);
    EXPECT_GT(Up().y, 0.95f) << "lands upright";
  }
}

TEST_F(BikeStuntsTest, AFlipThatTouchesDownHalfWayRoundCrashesTheBike) {
  LoadWithHub();
  // Too weak a kick: the bike is back on the ground long before the turn is done.
  stunts->trickKickSpeed = 2.0f;
  ASSERT_TRUE(stunts->Flip());
  float pitched = 0.0f, highest = 0.0f;
  double seconds = 0.0;
  RunTrick(pitched, highest, seconds);
  EXPECT_LT(std::fabs(pitched), 300.0f);
  EXPECT_TRUE(bike.control->crash);
  EXPECT_FALSE(bike.control->stuntControl);
  EXPECT_FALSE(hub->inStunt);
}

TEST_F(BikeStuntsTest, RefusesATrickItCannotDo) {
  LoadWithHub();
  ASSERT_TRUE(stunts->Flip());
  EXPECT_FALSE(stunts->HalfTurn()) << "one trick at a time";
  RunUntil([&] { return !bike.control->WheelOnGround(0) && !bike.control->WheelOnGround(1); }, 1.0);
  EXPECT_FALSE(stunts->Hop()) << "no hop off thin air";
  RunUntil([&] { return stunts->trick() == BikeStunts::Trick::None; }, 4.0);
  Seconds(0.5);
  bike.control->crash = true;
  EXPECT_FALSE(stunts->Flip()) << "a crashed bike does no tricks";
  bike.control->crash = false;
  bike.control->activeControl = false;
  EXPECT_FALSE(stunts->Hop()) << "nor one that is not under control";
}

#ifndef NDEBUG
// Tricks override the drive step, so they must run after it: a bike put together the other way
// round stops a debug build with the fix rather than riding with its tricks undone every step.
TEST(BikeStuntsDeathTest, StuntsAddedBeforeTheControllerStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        engine::Scene scene("OutOfOrder", 0);
        engine::GameObject* bike = scene.CreateObject("Bike");
        bike->AddComponent<BikeStunts>();
        bike->AddComponent<BikeControl>();
        scene.FinishBuilding();
      },
      "add BikeControl to the bike before BikeStunts");
}
#endif

}  // namespace
