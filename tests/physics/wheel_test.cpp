// Physics wheels on a two-wheel test body with its roll frozen: suspension at rest, drive,
// brakes, steering, slopes, long rolls and hard landings.
#include <cmath>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/wheel_collider.h"
#include "physics_fixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

// Builds a body on two sprung wheels in an otherwise small scene, steps it at the fixed rate and
// compares where it ends up with values worked out by hand. The constants feed both the bike's
// set-up and the expected results, so changing one moves both together. RestHeight gives nearly
// every test its starting height, so that a run begins close to equilibrium and what follows comes
// from the torque, brake, steering or slope under test. The tests then read the state back from
// the body, the root's transform and the wheels.
constexpr float kMass = 150.0f;
constexpr float kRadius = 0.3f;
constexpr float kTravel = 0.2f;
constexpr float kSpring = 35000.0f;
constexpr float kG = 9.81f;

struct TestBike {
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  WheelCollider* front = nullptr;
  WheelCollider* rear = nullptr;

  // Speed has no sign and counts vertical motion too, so it suits checks for standstill;
  // ForwardSpeed goes negative when the bike rolls backwards.
  float Speed() const { return glm::length(body->velocity()); }
  float ForwardSpeed() const { return glm::dot(body->velocity(), root->transform()->forward()); }
};

// Maps an angle in 0 to 360 onto -180 to 180, so a left turn read as 345 becomes -15 and can be
// compared by sign.
float Signed(float degrees) {
  return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

class WheelTest : public PhysicsTest {
 protected:
  // The body's box floats above the ground: only the wheels carry it.
  TestBike Bike(const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0)) {
    TestBike b;
    b.root = scene().CreateObject("Bike");
    b.root->SetTag("Bike");
    b.root->transform()->SetPositionAndRotation(position, rotation);
    b.root->AddComponent<BoxCollider>()->SetSize(Vec3(0.4f, 0.3f, 1.6f));
    b.body = b.root->AddComponent<Rigidbody>();
    b.body->SetMass(kMass);
    // Both wheels stand at x = 0, so nothing would hold the body upright against roll.
    b.body->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    // Equal distances either side of the origin make the wheels share the weight equally, which
    // the halved load in RestHeight relies on.
    b.front = Wheel(b.root, "Front", 0.7f);
    b.rear = Wheel(b.root, "Rear", -0.7f);
    return b;
  }

  WheelCollider* Wheel(GameObject* root, const char* name, float z) {
    GameObject* g = scene().CreateObject(name, root->transform());
    g->transform()->SetLocalPosition(Vec3(0.0f, -0.3f, z));
    auto* w = g->AddComponent<WheelCollider>();
    w->SetRadius(kRadius);
    w->SetMass(20.0f);
    w->SetSuspensionDistance(kTravel);
    // The last value, half the travel, is the compression at which the spring carries no load; it
    // is the first term in RestHeight.
    w->SetSuspensionSpring(JointSpring{kSpring, 4000.0f, 0.5f});
    return w;
  }

  // Where the body's origin rests: the mount sits the loaded wheel's reach above the ground.
  static float RestHeight() {
    // Half the travel plus half the weight over the spring rate: 0.1 + 735.75 / 35000 = 0.121 m.
    // The origin then rests at 0.3 + 0.2 + 0.3 - 0.121 = 0.679 m, the first 0.3 being the mount's
    // drop below it.
    float compression = 0.5f * kTravel + kMass * kG / 2.0f / kSpring;
    return 0.3f + kTravel + kRadius - compression;
  }
};

TEST_F(WheelTest, SuspensionRestsAtTheCompressionItsLoadGivesAndReportsTheGround) {
  Ground(0.0f, 0.0f, "street");
  // A checkpoint volume over the road and a rider below the mounts must not lift a wheel.
  GameObject* gate = Box("Checkpoint", Vec3(0.0f, 0.5f, 0.0f), Vec3(4.0f, 2.0f, 4.0f), 0.0f);
  gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
  TestBike bike = Bike(Vec3(0.0f, RestHeight() + 0.05f, 0.0f));
  GameObject* rider = scene().CreateObject("Rider", bike.root->transform());
  // This puts the foot 0.15 m straight below the rear mount, between it and the road, where a
  // wheel that did not skip it would find it first.
  rider->transform()->SetLocalPosition(Vec3(0.0f, -0.45f, -0.7f));
  auto* foot = rider->AddComponent<CapsuleCollider>();
  foot->SetRadius(0.05f);
  foot->SetHeight(0.1f);
  rider->AddComponent<Rigidbody>()->SetIsKinematic(true);

  Step(150);
  float expected = 0.5f * kTravel + kMass * kG / 2.0f / kSpring;
  for (WheelCollider* w : {bike.front, bike.rear}) {
    ASSERT_TRUE(w->isGrounded()) << w->gameObject()->name();
    EXPECT_NEAR(w->compression(), expected, 0.002f) << w->gameObject()->name();
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject()->tag(), "street");
    EXPECT_NEAR(hit.force, kMass * kG / 2.0f, 5.0f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  }
  EXPECT_NEAR(bike.root->transform()->position().y, RestHeight(), 0.003f);
  // At rest means at rest: no jitter, no creep.
  Vec3 settled = bike.root->transform()->position();
  Step(100);
  EXPECT_LT(glm::length(bike.root->transform()->position() - settled), 0.001f);
  EXPECT_LT(std::fabs(bike.rear->rpm()), 1.0f);
}

TEST_F(WheelTest, MotorTorqueAcceleratesToTheSpeedWhereItBalancesDrag) {
  Ground();
  TestBike bike = Bike(Vec3(0.0f, RestHeight(), 0.0f));
  bike.body->SetDrag(0.5f);
  const float torque = 100.0f;
  bike.rear->SetMotorTorque(torque);
  Step(50);
  EXPECT_GT(bike.ForwardSpeed(), 1.0f);
  Step(700);
  // Steady state: tyre force torque / r balances drag force mass * drag * v.
  float balance = torque / (kRadius * kMass * 0.5f);
  EXPECT_NEAR(bike.ForwardSpeed(), balance, 0.05f * balance);
  EXPECT_NEAR(bike.rear->rpm(), bike.ForwardSpeed() / kRadius * 60.0f / 6.2831853f,
              0.05f * bike.rear->rpm())
      << "a driven wheel at steady speed barely slips";
  EXPECT_LT(std::fabs(bike.root->transform()->position().x), 0.05f) << "runs straight";
}

TEST_F(WheelTest, BrakesStopTheBodyAndHoldIt) {
  Ground();
  TestBike bike = Bike(Vec3(0.0f, RestHeight(), 0.0f));
  bike.body->SetVelocity(Vec3(0.0f, 0.0f, 10.0f));
  Step(20);
  for (WheelCollider* w : {bike.front, bike.rear}) w->SetBrakeTorque(400.0f);
  Step(300);
  EXPECT_LT(bike.Speed(), 0.01f);
  EXPECT_EQ(bike.rear->rpm(), 0.0f) << "a brake stops the wheel but never reverses it";
  float z = bike.root->transform()->position().z;
  // The bike covers about 4 m before the brakes go on, so passing 5 m shows that it slowed over a
  // distance rather than stopping dead.
  EXPECT_GT(z, 5.0f);
  Step(100);
  EXPECT_NEAR(bike.root->transform()->position().z, z, 0.001f);
}

TEST_F(WheelTest, SteerAngleTurnsTheBodyTowardsItsSide) {
  Ground();
  for (float steer : {15.0f, -15.0f}) {
    TestBike bike = Bike(Vec3(steer * 0.5f, RestHeight(), 0.0f));
    bike.body->SetVelocity(Vec3(0.0f, 0.0f, 5.0f));
    bike.rear->SetMotorTorque(20.0f);
    bike.front->SetSteerAngle(steer);
    Step(100);
    float yaw = Signed(bike.root->transform()->eulerAngles().y);
    // Multiplying by steer checks both turns with one line: yaw must have the sign of steer and
    // exceed 15 degrees.
    EXPECT_GT(yaw * steer, 15.0f * std::fabs(steer)) << steer;
    EXPECT_GT((bike.root->transform()->position().x - steer * 0.5f) * steer, 0.5f) << steer;
    EXPECT_NEAR(Signed(bike.root->transform()->eulerAngles().z), 0.0f, 0.5f) << "roll frozen";
    WheelHit hit;
    ASSERT_TRUE(bike.front->GetGroundHit(hit));
    EXPECT_LT(std::fabs(hit.sidewaysSlip), 0.3f) << "a gentle turn grips";
    scene().Destroy(bike.root);
    Step(1);
  }
}

TEST_F(WheelTest, BrakedBodyStandsStillOnATenDegreeSlope) {
  Ground(0.0f, -10.0f);  // rising towards +z
  Quat pitch = QuatFromEuler(Vec3(-10.0f, 0.0f, 0.0f));
  // The slab's top passes through the world origin, so rotating the rest offset sets the bike at
  // rest height along the slope's normal.
  TestBike bike = Bike(pitch * Vec3(0.0f, RestHeight(), 0.0f), pitch);
  for (WheelCollider* w : {bike.front, bike.rear}) w->SetBrakeTorque(2000.0f);
  Step(50);
  Vec3 settled = bike.root->transform()->position();
  Step(250);
  EXPECT_LT(glm::length(bike.root->transform()->position() - settled), 0.01f);
  EXPECT_LT(bike.Speed(), 0.005f);
  // Without brakes it rolls back down.
  for (WheelCollider* w : {bike.front, bike.rear}) w->SetBrakeTorque(0.0f);
  Step(100);
  EXPECT_LT(bike.ForwardSpeed(), -0.5f);
}

TEST_F(WheelTest, LongRollNeverGainsEnergy) {
  Ground();
  TestBike bike = Bike(Vec3(0.0f, RestHeight(), 0.0f));
  bike.body->SetVelocity(Vec3(0.0f, 0.0f, 8.0f));
  Step(50);  // the tyres spin the wheels up to the ground speed
  const float rolling = bike.Speed();
  // Spinning up the wheels takes momentum from the body, so the baseline must be read after this
  // and not from the 8 m/s it was given.
  ASSERT_LT(rolling, 8.0f);
  float highest = 0.0f;
  for (int i = 0; i < 1500; ++i) {
    Step(1);
    // The peak over all 1500 steps is kept, since a brief gain could be lost again by the end.
    highest = std::max(highest, bike.Speed());
  }
  EXPECT_LE(highest, rolling * 1.001f);
  EXPECT_GT(bike.Speed(), 0.95f * rolling) << "free rolling loses little";
}

TEST_F(WheelTest, LandingFromTenMetresSettlesWithoutExploding) {
  Ground();
  TestBike bike = Bike(Vec3(0.0f, 10.0f + RestHeight(), 0.0f));
  float highestAfterImpact = -1.0f;
  bool landed = false;
  for (int i = 0; i < 400; ++i) {
    Step(1);
    Vec3 p = bike.root->transform()->position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
    if (bike.rear->isGrounded()) landed = true;
    // Heights count only from the rear wheel's first contact, or the 10 m drop itself would be the
    // maximum. Without a landing the value stays at -1 and would pass the bounce check, hence the
    // separate check on landed.
    if (landed && i > 0) highestAfterImpact = std::max(highestAfterImpact, p.y);
  }
  EXPECT_TRUE(landed);
  EXPECT_LT(highestAfterImpact, 2.0f) << "no big bounce";
  EXPECT_LT(bike.Speed(), 0.05f);
  EXPECT_NEAR(bike.root->transform()->position().y, RestHeight(), 0.01f);
}
