// What rides cost: recording the ridden bike each physics step (goal: under 20 us a frame),
// the ride file's size per minute of ride (goal: under 200 kB), drawing a ghost or a replay
// each frame, and writing and reading a minute of ride. Its own main prints the figures as
// "row:" lines for scripts/bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/median_timer.h"
#include "content/bikes/bike_builder.h"
#include "content/bikes/ride_figure_builder.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "game/bike/bike_control.h"
#include "game/bike/bike_table.h"
#include "game/process_state.h"
#include "game/ride/ride_file.h"
#include "game/ride/ride_recorder.h"

namespace {

constexpr int kStepsPerMinute = 60 * 50;

// A bike riding on a street and a ghost figure beside it, with a minute of ride to follow.
struct RideScene {
  RideScene() {
    ResetProcessState();
    runtime = std::make_unique<engine::Runtime>();
    runtime->AddScene("Bench", [this](engine::Scene& scene) {
      engine::GameObject* ground = scene.CreateObject("Ground");
      ground->transform()->SetPosition({0.0f, -0.5f, 150.0f});
      ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 400.0f});
      content::BikeBuildOptions options;
      options.position = {0.0f, 0.75f, 0.0f};
      bike = content::BuildBike(scene, options);
      figure = content::RideFigureBuilder(scene, BikeTable::Of(0).look)
                   .Build("Ghost", nullptr, content::RideFigureBuilder::kGhostTint);
    });
    runtime->LoadSceneNow(0);
    bike.control->accelFwd = 1.0f;
    bike.control->steerAmount = 0.2f;
    for (int i = 0; i < kStepsPerMinute; ++i) {
      if (i % 10 == 0) runtime->Frame(0.02 * 10);
      minute.Add(RideRecorder::SampleOf(*bike.control));
    }
  }

  std::unique_ptr<engine::Runtime> runtime;
  content::BikeBuild bike;
  RideFigure figure;
  RideRecording minute;
};

void RecordStep(benchmark::State& state) {
  RideScene s;
  RideRecording ride;
  for (auto _ : state) {
    if (!ride.Add(RideRecorder::SampleOf(*s.bike.control))) ride.Clear();
  }
}
BENCHMARK(RecordStep);

void PlaybackFrame(benchmark::State& state) {
  RideScene s;
  float t = 0.0f;
  for (auto _ : state) {
    s.figure.Pose(s.minute.PoseAt(t));
    t = t > 59.0f ? 0.0f : t + 1.0f / 60.0f;
  }
}
BENCHMARK(PlaybackFrame);

void EncodeMinute(benchmark::State& state) {
  RideScene s;
  for (auto _ : state) benchmark::DoNotOptimize(RideFile::Encode(s.minute));
}
BENCHMARK(EncodeMinute);

void DecodeMinute(benchmark::State& state) {
  RideScene s;
  const std::string bytes = RideFile::Encode(s.minute);
  for (auto _ : state) benchmark::DoNotOptimize(RideFile::Decode(bytes, nullptr));
}
BENCHMARK(DecodeMinute);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  RideScene s;
  RideRecording ride;
  // Up to 50 physics steps a second against 60 frames: a frame records at most one sample
  // most of the time and two now and then; the row gives the cost of one.
  const double record =
      MedianMicros([&] { ride.Add(RideRecorder::SampleOf(*s.bike.control)); }, 2000);
  float t = 0.0f;
  const double play = MedianMicros(
      [&] {
        s.figure.Pose(s.minute.PoseAt(t));
        t += 1.0f / 60.0f;
      },
      2000);
  const double perMinute = static_cast<double>(RideFile::Encode(s.minute).size()) / 1000.0;
  const double load =
      MedianMicros([&] { RideFile::Decode(RideFile::Encode(s.minute), nullptr); }, 50);
  std::printf("row: ride recording per physics step | %.2f us | < 20 us a frame\n", record);
  std::printf("row: ride file (ghost, replay) per minute of ride | %.0f kB | < 200 kB\n",
              perMinute);
  std::printf("row: ghost or replay playback per frame | %.2f us |\n", play);
  std::printf("row: ride file of a minute, encoded and decoded | %.0f us |\n", load);
  return 0;
}
