// BikeWorld: a small test scene for the bike: a flat street, the fixture bike on it, and
// optional extras (a ramp, a slope, walls) added by the test before the scene loads.
//
// Frames are 0.02 s long, so every frame runs exactly one physics step and one Update; a
// test counts steps and seconds of game time without any wall clock.
#pragma once

#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "content/bikes/bike_builder.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/bike/bike_animation.h"
#include "game/bike/bike_control.h"
#include "game/process_state.h"

class BikeWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;
  // The street runs from z = -300 to z = 2900 and is 200 m wide.
  static constexpr float kTile = 200.0f;
  static constexpr int kGroundTiles = 16;

  void SetUp() override { ResetProcessState(); }
  void TearDown() override {
    runtime.reset();
    ResetProcessState();
  }

  // A static box; `tag` names its surface kind.
  static engine::GameObject* Box(engine::Scene& scene, const char* name, engine::Vec3 center,
                                 engine::Vec3 size, engine::Vec3 euler = engine::Vec3(0.0f),
                                 const char* tag = "street") {
    engine::GameObject* o = scene.CreateObject(name);
    o->SetTag(tag);
    o->transform()->SetPosition(center);
    o->transform()->SetEulerAngles(euler);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
  }

  // Loads the scene: ground whose top is at y = 0, the bike just above it, then
  // `extra` for whatever else the test needs.
  // Each call starts a fresh runtime, so a table of cases can load one scene per case.
  void Load(content::BikeBuildOptions options = {},
            std::function<void(engine::Scene&)> extra = {}) {
    runtime.reset();
    ResetProcessState();
    runtime = std::make_unique<engine::Runtime>();
    options.position.y += 0.75f;
    runtime->AddScene("BikeTest", [this, options, extra](engine::Scene& scene) {
      // Tiles rather than one huge box: ray casts against very large boxes lose precision.
      for (int i = 0; i < kGroundTiles; ++i)
        Box(scene, "Ground", engine::Vec3(0.0f, -0.5f, kTile * (i - 1)),
            engine::Vec3(kTile, 1.0f, kTile));
      bike = content::BuildBike(scene, options);
      if (extra) extra(scene);
    });
    ASSERT_TRUE(runtime->LoadSceneNow(0));
  }

  void Frames(int n) { runtime->RunFrames(n, kFrame); }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  // Runs frames until `done` holds or `maxSeconds` of game time pass; returns the seconds run.
  double RunUntil(const std::function<bool()>& done, double maxSeconds) {
    int frames = 0;
    while (!done() && frames * kFrame < maxSeconds) {
      Frames(1);
      ++frames;
    }
    return frames * kFrame;
  }
  // Lets the bike settle on its suspension with no input.
  void Settle(double seconds = 1.0) { Seconds(seconds); }

  BikeControl& control() { return *bike.control; }
  engine::WheelCollider& front() { return *bike.control->wheel(0).collider; }
  engine::WheelCollider& rear() { return *bike.control->wheel(1).collider; }
  engine::Transform& root() { return *bike.root->transform(); }

  std::unique_ptr<engine::Runtime> runtime;
  content::BikeBuild bike;
};
