// ramprider: the game's executable.
//
//   ramprider [--headless] [--frames N] [--data-dir DIR] [--seed N]
//
// Headless runs use fixed 1/60 s frames and need neither a display nor a sound card.
#include <csignal>
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "content/scenes/build_list.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
  g_stop = 1;
}

struct Options {
  bool headless = false;
  int frames = -1;
  std::string dataDir;
  uint32_t seed = 0;
  bool seedGiven = false;
};

int RunHeadless(engine::Runtime& runtime, const Options& opt) {
  constexpr double kFrame = 1.0 / 60.0;
  for (int i = 0; (opt.frames < 0 || i < opt.frames) && !g_stop && !runtime.quitRequested(); ++i)
    runtime.Frame(kFrame);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Ramp Rider: a motorbike stunt game"};
  Options opt;
  app.add_flag("--headless", opt.headless, "run without a window or sound (fixed 1/60 s frames)");
  app.add_option("--frames", opt.frames, "run this many frames, then quit")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", opt.dataDir,
                 "folder for saved progress (default: $XDG_DATA_HOME/ramprider)");
  auto* seed = app.add_option("--seed", opt.seed, "seed of the random generator");
  CLI11_PARSE(app, argc, argv);
  opt.seedGiven = seed->count() > 0;

  std::filesystem::path dataDir =
      opt.dataDir.empty() ? engine::Paths::DefaultDataDir() : std::filesystem::path(opt.dataDir);
  std::string problem;
  if (!engine::Paths::PrepareDataDir(dataDir, &problem)) {
    std::fprintf(stderr, "ramprider: %s\n", problem.c_str());
    return 2;
  }
  engine::Paths::SetDataDir(dataDir);
  if (opt.seedGiven) engine::Random::InitState(opt.seed);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::Runtime runtime(engine::Preferences::OpenFile(dataDir / "preferences.json"));
  content::RegisterScenes(runtime);
  if (!runtime.LoadSceneNow(0)) return 1;

  if (!opt.headless) {
    std::fprintf(stderr, "ramprider: this build has no window yet; run with --headless\n");
    return 2;
  }
  int rc = RunHeadless(runtime, opt);
  runtime.Shutdown();
  return rc;
}
