// Our wheel model (engine WheelCollider in the physics world) beside Bullet's own ray-cast
// vehicle (btRaycastVehicle), on the same two-wheel body riding the same flat ground: a
// 150 kg box 0.4 x 0.3 x 1.6 m with its roll frozen, wheels of 0.3 m radius 0.7 m ahead of and
// behind its middle on 0.2 m of travel sprung at 35 kN/m, the rear one driven at 150 N m.
// The body goes back to the start before it runs out of ground. Our ground is a box collider as
// in the levels; Bullet's vehicle stands on a plane at the same height (see BulletBike).
//
// Every figure is a batch of calls timed between two clock reads, never a single 1 to 2 us
// call, and nothing inside the physics worlds reads a clock:
// - the whole step: steps of the ridden body;
// - the wheel pass: passes in a row on a second body of each side that rode the same way and
//   then stopped stepping. Each pass's effect on the body is dropped after it (ours applies
//   forces, which a step would take: cleared; Bullet's vehicle changes the body's velocity at
//   once: put back), so every pass starts where the last one did; our wheels' spin settles
//   within a few passes, a little above the ridden one's, and stays there.
// The last lines printed are both ratios, measured in one run in rounds: in each round both
// sides run a batch of each figure, taking turns in slices of 25 calls and swapping who goes
// first each slice, so the machine's other work weighs on both alike; the figure printed is
// the median of the rounds' ratios, with their spread.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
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
  // The step's wheel pass once more where the body stands; its forces are dropped (the body
  // has none of its own between steps) so that the next pass or step does not take them.
  void ReplayWheelPass() {
    world_->UpdateWheels(kStep);
    body_->body()->clearForces();
  }
  float height() const { return body_->position().y; }
  int wheelsOnGround() const {
    int n = 0;
    for (WheelCollider* w : wheels_) n += w->isGrounded() ? 1 : 0;
    return n;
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
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body_.get(), &raycaster_);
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
  // The vehicle's action once more where the body stands (Bullet runs it at the end of each
  // step); it changes the body's velocity at once, which is put back.
  void ReplayWheelPass() {
    const btVector3 velocity = body_->getLinearVelocity();
    const btVector3 spin = body_->getAngularVelocity();
    vehicle_->updateAction(&world_, kStep);
    body_->setLinearVelocity(velocity);
    body_->setAngularVelocity(spin);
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
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

// Nothing inside the physics world reads a clock while these run.
struct Quiet {
  Quiet() {
    Time::Reset();
    Log::SetConsoleEnabled(false);
    FramePhases::Enable(false);
  }
};

template <class Bike>
void Step(benchmark::State& state) {
  Quiet quiet;
  Bike bike;
  for (auto _ : state) bike.Step();
}
template <class Bike>
void WheelPass(benchmark::State& state) {
  Quiet quiet;
  Bike bike;
  for (auto _ : state) bike.ReplayWheelPass();
}
void OurWheelsStep(benchmark::State& state) {
  Step<OurBike>(state);
}
void BulletVehicleStep(benchmark::State& state) {
  Step<BulletBike>(state);
}
void OurWheelPass(benchmark::State& state) {
  WheelPass<OurBike>(state);
}
void BulletVehicleWheelPass(benchmark::State& state) {
  WheelPass<BulletBike>(state);
}
BENCHMARK(OurWheelsStep);
BENCHMARK(BulletVehicleStep);
BENCHMARK(OurWheelPass);
BENCHMARK(BulletVehicleWheelPass);

// Microseconds per call of `ours` and of `theirs`, each called `calls` times in slices of
// `perSlice`: the two take turns slice by slice, swapping who goes first each time, so that
// whatever else the machine does in those milliseconds weighs on both alike.
template <class Ours, class Theirs>
std::pair<double, double> AlternatingMicroseconds(int calls, int perSlice, Ours&& ours,
                                                  Theirs&& theirs) {
  double ourSeconds = 0.0, theirSeconds = 0.0;
  auto slice = [perSlice](auto& fn, double& seconds) {
    const double start = Seconds();
    for (int i = 0; i < perSlice; ++i) fn();
    seconds += Seconds() - start;
  };
  for (int done = 0, turn = 0; done < calls; done += perSlice, ++turn) {
    if (turn % 2 == 0) {
      slice(ours, ourSeconds);
      slice(theirs, theirSeconds);
    } else {
      slice(theirs, theirSeconds);
      slice(ours, ourSeconds);
    }
  }
  const double slices = static_cast<double>((calls + perSlice - 1) / perSlice);
  return {ourSeconds * 1e6 / (slices * perSlice), theirSeconds * 1e6 / (slices * perSlice)};
}

double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

// One figure of both sides: each round's time per call of ours and of Bullet's.
struct Figure {
  std::vector<double> ours, bullet, ratios;
  void Add(double our, double theirs) {
    ours.push_back(our);
    bullet.push_back(theirs);
    ratios.push_back(our / theirs);
  }
  void Print(const char* name) const {
    std::printf(
        "row: our wheel model / btRaycastVehicle, %s | %.2fx (%.2f us / %.2f us; rounds %.2fx "
        "to %.2fx, middle half %.2fx to %.2fx) |\n",
        name, Quantile(ratios, 0.5), Quantile(ours, 0.5), Quantile(bullet, 0.5),
        Quantile(ratios, 0.0), Quantile(ratios, 1.0), Quantile(ratios, 0.25),
        Quantile(ratios, 0.75));
  }
};

// Both sides in turn, in rounds, so that the machine's state weighs on both alike.
void CompareInOneRun() {
  Quiet quiet;
  OurBike ours, oursStanding;
  BulletBike bullet, bulletStanding;
  constexpr int kRounds = 60, kStepsPerBatch = 500, kPassesPerBatch = 1000, kPerSlice = 25;
  Figure pass, step;
  for (int round = 0; round < kRounds; ++round) {
    auto [ourStep, bulletStep] = AlternatingMicroseconds(
        kStepsPerBatch, kPerSlice, [&] { ours.Step(); }, [&] { bullet.Step(); });
    step.Add(ourStep, bulletStep);
    auto [ourPass, bulletPass] = AlternatingMicroseconds(
        kPassesPerBatch, kPerSlice, [&] { oursStanding.ReplayWheelPass(); },
        [&] { bulletStanding.ReplayWheelPass(); });
    pass.Add(ourPass, bulletPass);
  }
  std::printf(
      "%d rounds: %d steps and %d wheel passes of each side a round (at the end: wheels down %d "
      "and %d, body at %.2f m and %.2f m; standing bodies' wheels down %d and %d)\n",
      kRounds, kStepsPerBatch, kPassesPerBatch, ours.wheelsOnGround(), bullet.wheelsOnGround(),
      ours.height(), bullet.height(), oursStanding.wheelsOnGround(),
      bulletStanding.wheelsOnGround());
  pass.Print("wheel pass");
  step.Print("whole step");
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
