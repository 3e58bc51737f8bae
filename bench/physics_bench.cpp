// Physics step of a level-sized scene: 300 static boxes and ramps, one two-wheel body
// riding through them, twelve kinematic capsule limbs on it and ten triggers along the way.
// The last line printed is the median time of one fixed step, against its 150 µs budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

using namespace engine;

namespace {

constexpr float kStep = Time::kFixedDeltaTime;

// A runtime holding the level; the bike rides along +z with its throttle open.
struct Level {
  Runtime rt;
  Rigidbody* bike = nullptr;

  Level() {
    rt.AddScene("Level", [](Scene&) {});
    rt.LoadSceneNow(0);
    Scene& s = *rt.activeScene();
    GameObject* ground = s.CreateObject("Ground");
    ground->transform()->SetPosition(Vec3(0.0f, -0.5f, 500.0f));
    ground->AddComponent<BoxCollider>()->SetSize(Vec3(200.0f, 1.0f, 1200.0f));
    // 240 boxes and 60 ramps beside and across the road, off the bike's own line.
    for (int i = 0; i < 300; ++i) {
      GameObject* g = s.CreateObject("Prop");
      float side = (i % 2 ? 1.0f : -1.0f) * (3.0f + (i % 7) * 2.5f);
      g->transform()->SetPosition(Vec3(side, 0.5f, i * 3.0f));
      g->transform()->SetEulerAngles(Vec3(0.0f, (i * 37) % 90, 0.0f));
      if (i % 5 == 0) {
        std::vector<Vec3> v{{-1, 0, 0}, {1, 0, 0}, {-1, 1, 3}, {1, 1, 3}, {-1, 0, 3}, {1, 0, 3}};
        g->AddComponent<MeshCollider>()->SetMesh(v, {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5});
      } else {
        g->AddComponent<BoxCollider>()->SetSize(Vec3(1.0f + i % 3, 1.0f, 1.0f + i % 4));
      }
    }
    for (int i = 0; i < 10; ++i) {
      GameObject* gate = s.CreateObject("Checkpoint");
      gate->transform()->SetPosition(Vec3(0.0f, 1.5f, 20.0f + i * 40.0f));
      auto* box = gate->AddComponent<BoxCollider>();
      box->SetSize(Vec3(8.0f, 3.0f, 1.0f));
      box->SetIsTrigger(true);
    }
    BuildBike(s);
  }

  void BuildBike(Scene& s) {
    GameObject* root = s.CreateObject("Bike");
    root->transform()->SetPosition(Vec3(0.0f, 0.7f, 0.0f));
    root->AddComponent<BoxCollider>()->SetSize(Vec3(0.4f, 0.3f, 1.6f));
    bike = root->AddComponent<Rigidbody>();
    bike->SetMass(150.0f);
    bike->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    bike->SetDrag(0.2f);
    for (float z : {0.7f, -0.7f}) {
      GameObject* w = s.CreateObject("Wheel", root->transform());
      w->transform()->SetLocalPosition(Vec3(0.0f, -0.3f, z));
      auto* wheel = w->AddComponent<WheelCollider>();
      wheel->SetRadius(0.3f);
      wheel->SetSuspensionDistance(0.2f);
      wheel->SetSuspensionSpring(JointSpring{35000.0f, 4000.0f, 0.5f});
      if (z < 0.0f) wheel->SetMotorTorque(150.0f);
    }
    // The rider's limbs, carried above the body as the animation would.
    for (int i = 0; i < 12; ++i) {
      GameObject* limb = s.CreateObject("Limb", root->transform());
      limb->transform()->SetLocalPosition(Vec3((i % 3 - 1) * 0.25f, 0.6f + (i / 3) * 0.2f, 0.0f));
      auto* capsule = limb->AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.06f);
      capsule->SetHeight(0.35f);
      limb->AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
  }

  PhysicsWorld& world() { return rt.activeScene()->System<PhysicsWorld>(); }

  // One fixed step; the bike is put back at the start before it runs out of level.
  void Step() {
    if (bike->position().z > 900.0f || bike->position().y < -5.0f) {
      bike->transform()->SetPositionAndRotation(Vec3(0.0f, 0.7f, 0.0f), Quat(1, 0, 0, 0));
      bike->SetVelocity(Vec3(0.0f));
    }
    world().FixedStep(kStep);
  }
};

void PhysicsStep(benchmark::State& state) {
  Time::Reset();
  Level level;
  level.Step();
  for (auto _ : state) level.Step();
  state.counters["bodies"] = static_cast<double>(level.world().bodyCount());
  state.counters["colliders"] = static_cast<double>(level.world().colliderCount());
}
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);

void WheelUpdate(benchmark::State& state) {
  Time::Reset();
  Level level;
  for (int i = 0; i < 50; ++i) level.Step();  // settled on its wheels
  for (auto _ : state) {
    level.world().UpdateWheels(kStep);
    level.bike->body()->clearForces();  // the body never steps here: do not pile them up
  }
  state.counters["wheels"] = static_cast<double>(level.world().wheelCount());
}
BENCHMARK(WheelUpdate)->Unit(benchmark::kMicrosecond);

double Median(std::vector<double>& times) {
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

template <class F>
double Microseconds(F&& f) {
  auto start = std::chrono::steady_clock::now();
  f();
  auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count();
}

// Medians over single steps (and single wheel passes) of a fresh level: the figures quoted
// against the budget.
void PrintMedians(int steps) {
  Time::Reset();
  Level level;
  std::vector<double> stepTimes;
  for (int i = 0; i < steps; ++i) stepTimes.push_back(Microseconds([&] { level.Step(); }));
  // The wheel pass timed on its own in a second level, between its steps; the extra pass's
  // forces are dropped so that they do not act twice.
  Level other;
  std::vector<double> wheelTimes;
  for (int i = 0; i < steps; ++i) {
    other.Step();
    wheelTimes.push_back(Microseconds([&] { other.world().UpdateWheels(kStep); }) /
                         static_cast<double>(other.world().wheelCount()));
    other.bike->body()->clearForces();
  }
  std::printf("wheel update median: %.2f us per wheel\n", Median(wheelTimes));
  std::printf("physics step median: %.1f us per fixed step (budget 150 us)\n", Median(stepTimes));
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::fflush(stdout);
  std::fflush(stderr);
  PrintMedians(1500);
  return 0;
}
