// Cost of one ridden bike per physics step: the drive step and the frame's attitude step and
// rider updates (animator parameters and IK goals), which are the game's own code (the headline,
// budget 20 us per bike per step), and for scale the physics world's step of the same scene:
// the bike's two physics wheels and Bullet's step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/median_timer.h"
#include "content/bikes/bike_builder.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/bike/bike_animation.h"
#include "game/bike/bike_control.h"
#include "game/process_state.h"

namespace {

// A street with the fixture bike riding at full throttle, a few seconds in.
struct RidingBike {
  RidingBike() {
    ResetProcessState();
    runtime = std::make_unique<engine::Runtime>();
    runtime->AddScene("Bench", [this](engine::Scene& scene) {
      engine::GameObject* ground = scene.CreateObject("Ground");
      ground->SetTag("street");
      ground->transform()->SetPosition({0.0f, -0.5f, 150.0f});
      ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 400.0f});
      content::BikeBuildOptions options;
      options.position = {0.0f, 0.75f, 0.0f};
      bike = content::BuildBike(scene, options);
    });
    runtime->LoadSceneNow(0);
    bike.control->accelFwd = 1.0f;
    bike.control->steerAmount = 0.2f;
    runtime->RunFrames(150, 0.02);  // about speed 100, both wheels on the street
    world = &runtime->activeScene()->System<engine::PhysicsWorld>();
  }

  void DriveStep() {
    engine::Time::SetInFixedStep(true);
    bike.control->PhysicsStep();
    engine::Time::SetInFixedStep(false);
  }
  void WorldStep() { world->FixedStep(engine::Time::fixedDeltaTime()); }
  void AttitudeAndRider() {
    bike.control->Update();
    bike.rider->Update();
    bike.rider->OnAnimatorIK(0);
  }

  std::unique_ptr<engine::Runtime> runtime;
  content::BikeBuild bike;
  engine::PhysicsWorld* world = nullptr;
};

void DriveStep(benchmark::State& state) {
  RidingBike b;
  for (auto _ : state) b.DriveStep();
}
BENCHMARK(DriveStep);

void WheelsAndBullet(benchmark::State& state) {
  RidingBike b;
  for (auto _ : state) b.WorldStep();
}
BENCHMARK(WheelsAndBullet);

void AttitudeAndRider(benchmark::State& state) {
  RidingBike b;
  for (auto _ : state) b.AttitudeAndRider();
}
BENCHMARK(AttitudeAndRider);

// A whole frame of the one-bike scene, Bullet included, for scale.
void WholeFrame(benchmark::State& state) {
  RidingBike b;
  for (auto _ : state) b.runtime->Frame(0.02);
}
BENCHMARK(WholeFrame);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  RidingBike b;
  const int samples = 2000;
  double drive = MedianMicros([&] { b.DriveStep(); }, samples);
  double world = MedianMicros([&] { b.WorldStep(); }, samples);
  double frame = MedianMicros([&] { b.AttitudeAndRider(); }, samples);
  std::printf("drive step %.2f us, attitude and rider %.2f us; physics world step %.2f us\n", drive,
              frame, world);
  std::printf("bike game code per bike per step: %.2f us (budget 20 us)\n", drive + frame);
  return 0;
}
