// Headless speed: game time simulated per second of CPU time, level by level, with the autoplay
// driver riding and without its share (the game's own frame: physics, hooks, updates,
// sequences), and whether a frame grows slower over many rides in one process.
//
// Each level is ridden once from its load to its end (at most --ride-seconds of game time, 60 by
// default), at fixed 1/60 s frames, intro and dialogs included; the driver's share is its own
// frame phase (its reading of the scene and its presses), timed alone. Then --rides=N rides (600
// by default) go round the levels in one process, --ride-frames each, and the mean frame of the
// first and the last 3 rounds of the levels are compared.
// Times are the thread's CPU time, so that other processes' turns on a busy machine do not count
// (on an idle core it is the wall time); the four clock reads a frame cost about 2 us of it.
// Prints "row: name | figure | target" lines for scripts/bench.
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

constexpr int kLevels = 17;  // 0 to 15 and the free-coins arena
constexpr int kLevelWithOwnTarget = 8;
constexpr double kWithDriverTarget = 150.0;
constexpr double kOwnFrameTarget = 300.0;

struct Game {
  Game() {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    content::RegisterScenes(runtime);
    engine::FramePhases::SetClock(&FrameSplit::ThreadCpuSeconds);
    engine::FramePhases::EnableOnly(engine::FramePhase::Driver);
  }
  ~Game() {
    engine::FramePhases::Enable(false);
    engine::FramePhases::SetClock(nullptr);
    runtime.Shutdown();
    ResetProcessState();
  }
  engine::Runtime runtime;
};

double Now() {
  return FrameSplit::ThreadCpuSeconds();
}

// CPU seconds of a run of frames, all of it and the driver's share.
struct Timing {
  int frames = 0;
  double cpu = 0.0;
  double driver = 0.0;
  double Own() const { return cpu - driver; }
  double Speed(double seconds) const {
    return seconds > 0.0 ? frames * LevelRide::kFrameSeconds / seconds : 0.0;
  }
};

// One frame of the ride, timed into `t`; false once the ride has ended.
bool TimedFrame(LevelRide& ride, Timing& t) {
  engine::FramePhases::Reset();
  const double start = Now();
  const bool going = ride.Frame();
  t.cpu += Now() - start;
  t.driver += engine::FramePhases::Seconds(engine::FramePhase::Driver);
  ++t.frames;
  return going;
}

std::string Speeds(const Timing& t) {
  char text[160];
  std::snprintf(text, sizeof text,
                "%.0fx with the driver (%.0f us a frame), %.0fx the game's own (%.0f us)",
                t.Speed(t.cpu), t.cpu / t.frames * 1e6, t.Speed(t.Own()), t.Own() / t.frames * 1e6);
  return text;
}

void RideEveryLevel(double maxSeconds) {
  Game game;
  double slowest = 1e9;
  int slowestLevel = 0;
  for (int level = 0; level < kLevels; ++level) {
    LevelRide ride(game.runtime, level);
    Timing t;
    if (!ride.Start()) {
      FrameSplit::Row("headless level " + std::to_string(level), "failed: no scene", "");
      continue;
    }
    while (t.frames * LevelRide::kFrameSeconds < maxSeconds && TimedFrame(ride, t)) {
    }
    std::string target = ">= 150x with the driver";
    if (level == kLevelWithOwnTarget) target += ", >= 300x own";
    FrameSplit::Row("headless level " + std::to_string(level) + ", game time / CPU time",
                    Speeds(t) + ", " + std::to_string(t.frames) + " frames", target);
    if (t.Speed(t.cpu) < slowest) {
      slowest = t.Speed(t.cpu);
      slowestLevel = level;
    }
    if (level == kLevelWithOwnTarget && t.Speed(t.Own()) < kOwnFrameTarget)
      std::printf("level %d: the game's own frame misses %.0fx\n", level, kOwnFrameTarget);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.0fx (level %d)", slowest, slowestLevel);
  FrameSplit::Row("headless, slowest level with the driver", text,
                  slowest >= kWithDriverTarget ? ">= 150x: met" : ">= 150x: missed");
}

// Rides round the levels in one process and compares the mean frame of the first rounds with
// that of the last: a cache, list or handler that piles up from ride to ride shows as growth.
void RideManyTimes(int rides, int framesEach) {
  Game game;
  const int window = std::min(rides / 2, 3 * kLevels);
  Timing first, last;
  for (int r = 0; r < rides; ++r) {
    LevelRide ride(game.runtime, r % kLevels);
    if (!ride.Start()) break;
    Timing t;
    while (t.frames < framesEach && TimedFrame(ride, t)) {
    }
    Timing& into = r < window ? first : last;
    if (r < window || r >= rides - window) {
      into.frames += t.frames;
      into.cpu += t.cpu;
      into.driver += t.driver;
    }
  }
  if (first.frames == 0 || last.frames == 0) return;
  const double a = first.Own() / first.frames * 1e6, b = last.Own() / last.frames * 1e6;
  char text[160];
  std::snprintf(text, sizeof text, "%.0f us then %.0f us a frame (%+.0f%%), the first and last %d",
                a, b, (b / a - 1.0) * 100.0, window);
  FrameSplit::Row("the game's own frame over " + std::to_string(rides) + " rides in one process",
                  text, "no growth");
}

// Reads a --NAME=N flag; `fallback` when it is absent.
double Flag(int argc, char** argv, const char* flag, double fallback) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
      return std::atof(argv[i] + std::strlen(flag));
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  // scripts/bench --quick asks every benchmark for short runs.
  const bool quick = Flag(argc, argv, "--benchmark_min_time=", 0.5) < 0.1;
  RideEveryLevel(Flag(argc, argv, "--ride-seconds=", quick ? 10.0 : 60.0));
  RideManyTimes(static_cast<int>(Flag(argc, argv, "--rides=", quick ? 34 : 600)),
                static_cast<int>(Flag(argc, argv, "--ride-frames=", 300)));
  return 0;
}
