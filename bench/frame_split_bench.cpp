// One frame of level 8 in play, headless, and where its CPU time goes: Bullet's step, the
// game's physics-step code, frame updates and sequences (drawing is measured by bench_render
// on a virtual display). The autoplay driver rides the level through the player's widgets, and
// the level starts again whenever it ends. Also the load of the "GamePlay" scene, level by
// level.
//
// After the Google Benchmark table it rides a fixed number of frames (--ride-frames=N, 1800 by
// default: about three rides) and loads every level a few times (--loads=N, 5 by default),
// and prints the split and the load times as "row:" lines for scripts/bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/frame_split.h"
#include "bench/level_ride.h"
#include "content/scenes/build_list.h"
#include "engine/core/frame_phases.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/process_state.h"

namespace {

constexpr int kLevel = 8;
constexpr int kLevels = 17;  // 0 to 15 and the free-coins arena

struct Game {
  Game() {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    content::RegisterScenes(runtime);
  }
  ~Game() {
    runtime.Shutdown();
    ResetProcessState();
  }
  engine::Runtime runtime;
};

void Level8Frame(benchmark::State& state) {
  Game game;
  LevelRide ride(game.runtime, kLevel);
  if (!ride.Start()) {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  for (auto _ : state) {
    if (ride.Frame()) continue;
    state.PauseTiming();
    ride.Start();
    state.ResumeTiming();
  }
}
BENCHMARK(Level8Frame)->Unit(benchmark::kMicrosecond);

void GamePlayLoad(benchmark::State& state) {
  Game game;
  LevelRide ride(game.runtime, kLevel);
  for (auto _ : state) ride.Start();
}
BENCHMARK(GamePlayLoad)->Unit(benchmark::kMillisecond);

// Reads a --NAME=N flag and takes it off the command line.
int TakeFlag(int& argc, char** argv, const char* flag, int fallback) {
  int value = fallback;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], flag, std::strlen(flag)) != 0) continue;
    value = std::max(1, std::atoi(argv[i] + std::strlen(flag)));
    std::copy(argv + i + 1, argv + argc, argv + i);
    --argc;
    break;
  }
  return value;
}

bool RideAndReport(int frames) {
  Game game;
  LevelRide ride(game.runtime, kLevel);
  if (!ride.Start()) return false;
  for (int warmUp = 0; warmUp < 30; ++warmUp) ride.Frame();
  FrameSplit split;
  int rides = 1;
  for (int i = 0; i < frames; ++i) {
    split.BeginFrame();
    const bool going = ride.Frame();
    split.EndFrame();
    if (!going) {
      ride.Start();
      ++rides;
    }
  }
  split.Report("level " + std::to_string(kLevel) + " frame, headless", false);
  std::printf("(%d rides of level %d)\n", rides, kLevel);
  return true;
}

// The scene load (unloading the previous gameplay scene and building the level) and the
// first frame after it, which starts every component: the median of `loads` loads of each
// level once it has been loaded before, level 8's and the slowest level's.
void ReportLoads(int loads) {
  Game game;
  struct Figures {
    double load = 0.0, firstFrame = 0.0;
  };
  Figures slowest, level8;
  int slowestLevel = 0;
  engine::FramePhases::Enable(true);
  for (int level = 0; level < kLevels; ++level) {
    LevelRide ride(game.runtime, level);
    ride.Start();  // its first load fills what later loads share
    std::vector<double> load, first;
    for (int i = 0; i < loads; ++i) {
      engine::FramePhases::Reset();
      ride.Start();
      load.push_back(engine::FramePhases::Seconds(engine::FramePhase::SceneLoad));
      engine::FramePhases::Reset();
      ride.Frame();
      first.push_back(engine::FramePhases::TotalSeconds());
    }
    std::sort(load.begin(), load.end());
    std::sort(first.begin(), first.end());
    const Figures f{load[load.size() / 2], first[first.size() / 2]};
    if (f.load > slowest.load) {
      slowest = f;
      slowestLevel = level;
    }
    if (level == kLevel) level8 = f;
  }
  engine::FramePhases::Enable(false);
  auto ms = [](double s) { return FrameSplit::Micros(s * 1e6); };
  FrameSplit::Row("\"GamePlay\" scene load, level " + std::to_string(kLevel) + ", headless",
                  ms(level8.load) + " (first frame " + ms(level8.firstFrame) + ")", "< 100 ms");
  FrameSplit::Row(
      "\"GamePlay\" scene load, slowest level (" + std::to_string(slowestLevel) + "), headless",
      ms(slowest.load) + " (first frame " + ms(slowest.firstFrame) + ")", "< 100 ms");
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = TakeFlag(argc, argv, "--ride-frames=", 1800);
  const int loads = TakeFlag(argc, argv, "--loads=", 5);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!RideAndReport(frames)) {
    std::fprintf(stderr, "bench_frame_split: the gameplay scene did not load\n");
    return 1;
  }
  ReportLoads(loads);
  return 0;
}
