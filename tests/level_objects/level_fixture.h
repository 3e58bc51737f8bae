// LevelFixture: a small gameplay scene with real physics for the level-object tests.
//
// One regular level on a flat street: three checkpoint gates in a row (the last one the
// finish) under their handler, a reset point, a counter, the fixture bike, the level
// controller with its dialogs and revive panel, the countdown timer, the bike camera and the
// control record, over recording services and the in-memory preferences store. Frames are
// 0.02 s, one physics step each. Tests add their own objects (coins, zones, hammers) through
// `extra` and move bodies into volumes by placing them, as a level designer's course would
// bring them there.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/bikes/bike_builder.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

class BikeCamera;
class CheckPointHandler;
class Checkpoint;
class Gameplay;
class RecordingAds;
class RecordingAnalytics;
class ResetCheckPoint;
class Timer;
class controlHub;

struct LevelScene {
  Gameplay* gameplay = nullptr;
  controlHub* hub = nullptr;
  Timer* timer = nullptr;
  BikeCamera* camera = nullptr;
  CheckPointHandler* handler = nullptr;
  engine::Text* counter = nullptr;
  engine::GameObject* checkPoints = nullptr;
  std::vector<Checkpoint*> gates;
  ResetCheckPoint* resetPoint = nullptr;
  engine::GameObject* savedTransform = nullptr;
  content::BikeBuild bike;
};

class LevelFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;
  // Gates stand across the street at these z positions; the reset point between the first two.
  static constexpr float kGateZ[3] = {20.0f, 40.0f, 60.0f};
  static constexpr float kResetZ = 30.0f;
  static constexpr float kLevelTime = 100.0f;

  void SetUp() override;
  void TearDown() override;

  // Builds and loads the gameplay scene; `extra` adds objects to it.
  void Load(std::function<void(engine::Scene&)> extra = {});
  void Frame() { rt.Frame(kFrame); }
  void Frames(int n) { rt.RunFrames(n, kFrame); }
  void Seconds(double realSeconds) { Frames(static_cast<int>(realSeconds / kFrame + 0.5)); }
  // What the cut-scene's end does, then frames until the objective shows and it is closed.
  void StartLevel();
  // Places the bike at `position` (teleported at the next step) and runs `frames` frames.
  void PlaceBike(engine::Vec3 position, int frames = 2);
  // Rides through gate i: into it, then on past it.
  void PassGate(int i);

  std::string CounterText() const;
  bool Active(const engine::GameObject* object) const;

  engine::Runtime rt;
  engine::LogCapture log;
  LevelScene s;
  RecordingAds* ads = nullptr;
  RecordingAnalytics* analytics = nullptr;
  std::function<void(engine::Scene&)> extra_;
  // How many times the gameplay scene has been built (each load, each reload).
  int sceneBuilds = 0;

 private:
  void Build(engine::Scene& scene);
};
