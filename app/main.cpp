// ramprider: the game's executable.
//
//   ramprider [--headless] [--frames N] [--script FILE] [--data-dir DIR] [--seed N]
//
// Headless runs use fixed 1/60 s frames and need neither a display nor a sound card.
// A script (see engine/automation/script_runner.h) runs headless and sets the exit code.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/app_options.h"
#include "app/headless_run.h"
#include "content/scenes/build_list.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

int main(int argc, char** argv) {
  CLI::App app{"Ramp Rider: a motorbike stunt game"};
  AppOptions opt;
  app.add_flag("--headless", opt.headless, "run without a window or sound (fixed 1/60 s frames)");
  app.add_option("--frames", opt.frames, "run this many frames, then quit")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", opt.dataDir,
                 "folder for saved progress (default: $XDG_DATA_HOME/ramprider)");
  app.add_option("--script", opt.script, "run this automation script headless, then quit")
      ->check(CLI::ExistingFile);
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

  InstallStopSignals();

  engine::Runtime runtime(engine::Preferences::OpenFile(dataDir / "preferences.json"));
  content::RegisterScenes(runtime);
  if (!opt.headless && opt.script.empty()) {
    std::fprintf(stderr, "ramprider: this build has no window yet; run with --headless\n");
    return 2;
  }
  int rc = RunHeadless(runtime, opt);
  runtime.Shutdown();
  return rc;
}
