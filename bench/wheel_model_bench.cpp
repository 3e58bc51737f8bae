// Our wheel model (engine WheelCollider in the physics world) beside Bullet's own ray-cast
// vehicle (btRaycastVehicle), on the same two-wheel body riding the same flat ground: a
// 150 kg box 0.4 x 0.3 x 1.6 m with its roll frozen, wheels of 0.3 m radius 0.7 m ahead of and
// behind its middle on 0.2 m of travel sprung at 35 kN/m, the rear one driven at 150 N m.
// The body goes back to the start before it runs out of ground. Our ground is a box collider as
// in the levels; Bullet's vehicle stands on a plane at the same height (see BulletBike).
//
// Both sides time their wheel pass with the same two steady-clock reads a step, so the ratio
// of the wheel passes compares like with like; the whole steps are timed apart too. The last
// lines printed are both ratios, measured in one run with the two sides taking turns.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/frame_phases.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

using namespace engine;

namespace {

constexpr float kStep = Time::kFixedDeltaTime;
constexpr float kMass = 150.0f;
constexpr float kRadius = 0.3f;
constexpr float kTravel = 0.2f;
constexpr float kSpring = 35000.0f;
constexpr float kDamper = 4000.0f;
constexpr float kDriveTorque = 150.0f;
constexpr float kAxleOffset = 0.7f;
constexpr float kMountDrop = 0.3f;
constexpr float kStartSpeed = 10.0f;
constexpr float kGroundEnd = 800.0f;

double Seconds() {
  using S = std::chrono::duration<double>;
  return std::chrono::duration_cast<S>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Our side: a scene with the ground and the body on two WheelColliders.
class OurBike {
 public:
  OurBike() {
    runtime_.AddScene("Wheels", [](Scene&) {});
    runtime_.LoadSceneNow(0);
    Scene& s = *runtime_.activeScene();
    GameObject* ground = s.CreateObject("Ground");
    ground->transform()->SetPosition(Vec3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<BoxCollider>()->SetSize(Vec3(2000.0f, 1.0f, 2000.0f));
    GameObject* root = s.CreateObject("Bike");
    root->AddComponent<BoxCollider>()->SetSize(Vec3(0.4f, 0.3f, 1.6f));
    body_ = root->AddComponent<Rigidbody>();
    body_->SetMass(kMass);
    body_->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    for (float z : {kAxleOffset, -kAxleOffset}) {
      GameObject* w = s.CreateObject("Wheel", root->transform());
      w->transform()->SetLocalPosition(Vec3(0.0f, -kMountDrop, z));
      auto* wheel = w->AddComponent<WheelCollider>();
      wheel->SetRadius(kRadius);
      wheel->SetMass(20.0f);
      wheel->SetSuspensionDistance(kTravel);
      wheel->SetSuspensionSpring(JointSpring{kSpring, kDamper, 0.5f});
      if (z < 0.0f) wheel->SetMotorTorque(kDriveTorque);
      wheels_.push_back(wheel);
    }
    world_ = &s.System<PhysicsWorld>();
    Restart();
    for (int i = 0; i < 100; ++i) Step();
  }

  void Step() {
    if (body_->position().z > kGroundEnd) Restart();
    world_->FixedStep(kStep);
  }
  float height() const { return body_->position().y; }
  int wheelsOnGround() const {
    int n = 0;
    for (WheelCollider* w : wheels_) n += w->isGrounded() ? 1 : 0;
    return n;
  }
  // Seconds the wheel passes took since the last call.
  double TakeWheelSeconds() {
    const double s = FramePhases::Seconds(FramePhase::Wheels);
    FramePhases::Reset();
    return s;
  }

 private:
  void Restart() {
    body_->transform()->SetPositionAndRotation(Vec3(0.0f, 0.7f, 0.0f), Quat(1, 0, 0, 0));
    body_->SetVelocity(Vec3(0.0f, 0.0f, kStartSpeed));
    body_->SetAngularVelocity(Vec3(0.0f));
  }

  Runtime runtime_;
  Rigidbody* body_ = nullptr;
  std::vector<WheelCollider*> wheels_;
  PhysicsWorld* world_ = nullptr;
};

// Bullet's ray-cast vehicle, timing its own wheel pass (the action Bullet runs each step).
class TimedVehicle : public btRaycastVehicle {
 public:
  using btRaycastVehicle::btRaycastVehicle;
  void updateAction(btCollisionWorld* world, btScalar step) override {
    const double start = Seconds();
    btRaycastVehicle::updateAction(world, step);
    wheelSeconds += Seconds() - start;
  }
  double wheelSeconds = 0.0;
};

// Bullet's side: the same ground and body in a bare Bullet world.
class BulletBike {
 public:
  BulletBike()
      : dispatcher_(&config_),
        world_(&dispatcher_, &broadphase_, &solver_, &config_),
        groundShape_(btVector3(0.0f, 1.0f, 0.0f), 0.0f),
        bodyShape_(btVector3(0.2f, 0.15f, 0.8f)),
        raycaster_(&world_) {
    world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // The same flat ground as a plane: Bullet's convex ray cast is centimetres out on a box
    // this large (our ray caster intersects boxes exactly), and its vehicle would hop on
    // that. A static body rather than a bare collision object: the vehicle's ray caster only
    // stands on rigid bodies.
    btRigidBody::btRigidBodyConstructionInfo groundInfo(0.0f, nullptr, &groundShape_);
    ground_ = std::make_unique<btRigidBody>(groundInfo);
    world_.addRigidBody(ground_.get());

    btVector3 inertia(0, 0, 0);
    bodyShape_.calculateLocalInertia(kMass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &bodyShape_, inertia);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setAngularFactor(btVector3(1.0f, 1.0f, 0.0f));  // roll frozen
    body_->setActivationState(DISABLE_DEACTIVATION);
    // Bullet's implicit gyroscopic term ignores the angular factor and would spin the roll
    // up again (our world holds frozen axes itself).
    body_->setFlags(body_->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    world_.addRigidBody(body_.get());

    btRaycastVehicle::btVehicleTuning tuning;
    // Bullet's suspension figures are per kilogram of the body.
    tuning.m_suspensionStiffness = kSpring / kMass;
    tuning.m_suspensionDamping = kDamper / kMass;
    tuning.m_suspensionCompression = kDamper / kMass;
    tuning.m_maxSuspensionTravelCm = kTravel * 100.0f;
    vehicle_ = std::make_unique<TimedVehicle>(tuning, body_.get(), &raycaster_);
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (float z : {kAxleOffset, -kAxleOffset})
      vehicle_->addWheel(btVector3(0.0f, -kMountDrop, z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                         kTravel, kRadius, tuning, z > 0.0f);
    vehicle_->applyEngineForce(kDriveTorque / kRadius, 1);
    world_.addAction(vehicle_.get());
    Restart();
    for (int i = 0; i < 100; ++i) Step();
  }
  ~BulletBike() {
    world_.removeAction(vehicle_.get());
    world_.removeRigidBody(body_.get());
    world_.removeRigidBody(ground_.get());
  }

  void Step() {
    if (body_->getWorldTransform().getOrigin().z() > kGroundEnd) Restart();
    world_.stepSimulation(kStep, 0);
  }
  double TakeWheelSeconds() {
    const double s = vehicle_->wheelSeconds;
    vehicle_->wheelSeconds = 0.0;
    return s;
  }
  float height() const { return body_->getWorldTransform().getOrigin().y(); }
  void Trace(int n) {
    Restart();
    for (float y : {0.6f, 0.4f, 0.2f}) {
      btCollisionWorld::ClosestRayResultCallback cb(btVector3(0, y, 0.7f),
                                                    btVector3(0, -0.5f, 0.7f));
      world_.rayTest(btVector3(0, y, 0.7f), btVector3(0, -0.5f, 0.7f), cb);
      std::printf("RAY from %.2f hit %d at %.3f %s\n", y, cb.hasHit(), cb.m_hitPointWorld.y(),
                  cb.m_collisionObject == ground_.get() ? "ground"
                  : cb.m_collisionObject == body_.get() ? "chassis"
                                                        : "?");
    }
    for (int i = 0; i < n; ++i) {
      Step();
      btVector3 p = body_->getWorldTransform().getOrigin();
      auto& a = vehicle_->getWheelInfo(0);
      auto& b = vehicle_->getWheelInfo(1);
      std::printf("T %d y %.3f z %.3f vy %.3f wx %.3f | %d len %.3f F %.0f | %d len %.3f F %.0f\n",
                  i, p.y(), p.z(), body_->getLinearVelocity().y(), body_->getAngularVelocity().x(),
                  a.m_raycastInfo.m_isInContact, a.m_raycastInfo.m_suspensionLength,
                  a.m_wheelsSuspensionForce, b.m_raycastInfo.m_isInContact,
                  b.m_raycastInfo.m_suspensionLength, b.m_wheelsSuspensionForce);
    }
  }
  int wheelsOnGround() const {
    int n = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
      n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    return n;
  }

 private:
  void Restart() {
    body_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.8f, 0)));
    body_->setLinearVelocity(btVector3(0.0f, 0.0f, kStartSpeed));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    vehicle_->resetSuspension();
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btStaticPlaneShape groundShape_;
  btBoxShape bodyShape_;
  std::unique_ptr<btRigidBody> ground_;
  std::unique_ptr<btRigidBody> body_;
  btDefaultVehicleRaycaster raycaster_;
  std::unique_ptr<TimedVehicle> vehicle_;
};

struct Timing {
  Timing() {
    Time::Reset();
    Log::SetConsoleEnabled(false);
    FramePhases::Enable(true);
  }
  ~Timing() { FramePhases::Enable(false); }
};

template <class Bike>
void Step(benchmark::State& state) {
  Timing timing;
  Bike bike;
  bike.TakeWheelSeconds();
  for (auto _ : state) bike.Step();
  state.counters["wheel_pass_us"] =
      benchmark::Counter(bike.TakeWheelSeconds() * 1e6 / static_cast<double>(state.iterations()));
}
void OurWheelsStep(benchmark::State& state) {
  Step<OurBike>(state);
}
void BulletVehicleStep(benchmark::State& state) {
  Step<BulletBike>(state);
}
BENCHMARK(OurWheelsStep);
BENCHMARK(BulletVehicleStep);

// Both bikes in turn, in rounds, so that the machine's state weighs on both alike.
void CompareInOneRun() {
  Timing timing;
  OurBike ours;
  BulletBike bullet;
  ours.TakeWheelSeconds();
  bullet.TakeWheelSeconds();
  constexpr int kRounds = 40, kStepsPerRound = 500;
  double ourStep = 0.0, bulletStep = 0.0, ourWheels = 0.0, bulletWheels = 0.0;
  for (int round = 0; round < kRounds; ++round) {
    double start = Seconds();
    for (int i = 0; i < kStepsPerRound; ++i) ours.Step();
    ourStep += Seconds() - start;
    ourWheels += ours.TakeWheelSeconds();
    start = Seconds();
    for (int i = 0; i < kStepsPerRound; ++i) bullet.Step();
    bulletStep += Seconds() - start;
    bulletWheels += bullet.TakeWheelSeconds();
  }
  const double steps = kRounds * kStepsPerRound;
  auto us = [steps](double s) { return s * 1e6 / steps; };
  std::printf(
      "wheel pass per step: ours %.2f us, btRaycastVehicle %.2f us (at the end: wheels down %d "
      "and %d, body at %.2f m and %.2f m)\n",
      us(ourWheels), us(bulletWheels), ours.wheelsOnGround(), bullet.wheelsOnGround(),
      ours.height(), bullet.height());
  std::printf("whole step: ours %.2f us, Bullet world with btRaycastVehicle %.2f us\n", us(ourStep),
              us(bulletStep));
  std::printf("row: our wheel model / btRaycastVehicle, wheel pass | %.2fx (%.2f us / %.2f us) |\n",
              ourWheels / bulletWheels, us(ourWheels), us(bulletWheels));
  std::printf("row: our wheel model / btRaycastVehicle, whole step | %.2fx (%.2f us / %.2f us) |\n",
              ourStep / bulletStep, us(ourStep), us(bulletStep));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CompareInOneRun();
  return 0;
}
