// ramprider: the game's executable.
//
//   ramprider [--headless] [--frames N] [--script FILE] [--data-dir DIR] [--seed N]
//             [--screenshot FILE.png] [--replay FILE.ride] [--import-level CODE_OR_LINK]
//             [--share-level N]
//
// Without --headless the game opens a window (app/windowed_game.h). Headless runs use fixed
// 1/60 s frames and need neither a display nor a sound card. SIGINT, SIGTERM and SIGHUP stop any
// run at the next frame; the progress is saved and the exit code is 128 plus the signal. A script
// (see engine/automation/script_runner.h) sets the exit code; with --screenshot it drives the
// window and the last frame it drew is written.
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>

#include <CLI/CLI.hpp>

#include "app/app_options.h"
#include "app/data_folder.h"
#include "app/headless_run.h"
#include "app/level_sharing.h"
#include "app/stop_signals.h"
#include "app/windowed_game.h"
#include "content/levels/level_data.h"
#include "content/scenes/build_list.h"
#include "content/scenes/demo_scene.h"
#include "engine/core/folder_lock.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "game/ads/local_browser.h"
#include "game/ads/outside_links.h"
#include "game/ride/replay_player.h"
#include "game/ride/ride_file.h"

namespace {

// "--frames -1" says what a frame count is rather than quoting the range of a double.
CLI::Validator FrameCount() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int frames = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
        if (ec == std::errc() && end == text.data() + text.size() && frames >= 0) return {};
        return "expected a whole number of frames from 0 to " +
               std::to_string(std::numeric_limits<int>::max()) + ", not '" + text + "'";
      },
      "N");
}

// An empty name would quietly mean the default: the player's own profile, or no file at all.
CLI::Validator NotEmpty(const std::string& what, const std::string& shown) {
  return CLI::Validator(
      [what](std::string& text) -> std::string {
        return text.empty()
                   ? "the " + what + " name is empty (leave the option out for the default)"
                   : "";
      },
      shown);
}

// A well-formed ride may still have nothing this game can show: "" or why not.
std::string WhyNotPlayable(const RideRecording& ride) {
  if (ride.level >= content::LevelData::kRegularLevelCount)
    return "a ride of level " + std::to_string(ride.level) +
           ", and levels that record rides are numbered 0 to " +
           std::to_string(content::LevelData::kRegularLevelCount - 1);
  if (ride.empty()) return "a ride without a single sample";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Ramp Rider: a motorbike stunt game"};
  AppOptions opt;
  app.add_flag("--headless", opt.headless, "run without a window or sound (fixed 1/60 s frames)");
  app.add_option("--frames", opt.frames, "run this many frames, then quit")->check(FrameCount());
  app.add_option("--data-dir", opt.dataDir,
                 "folder for saved progress (default: $XDG_DATA_HOME/ramprider)")
      ->check(NotEmpty("folder", "DIR"));
  app.add_option("--script", opt.script, "run this automation script, then quit")
      ->check(CLI::ExistingFile);
  auto* seed = app.add_option("--seed", opt.seed, "seed of the random generator");
  app.add_option("--screenshot", opt.screenshot,
                 "render --frames frames (default 1), write the last one as PNG, then quit");
  // For tests and benchmarks: what to look at without playing up to it.
  app.add_flag("--demo-scene", opt.demoScene, "start in the renderer's demo scene")->group("");
  app.add_option("--start-scene", opt.startScene, "start in this scene of the build list")
      ->group("");
  app.add_flag("--autoplay", opt.autoplay,
               "with --headless: play --level from the menu with the autoplay driver and print "
               "the outcome");
  app.add_option("--level", opt.level,
                 "the level --autoplay plays (0 to 16, or a level of MY LEVELS from 100)");
  app.add_flag("--person", opt.person,
               "with --autoplay: the driver rides with a person's limits (a 250 ms reaction, "
               "presses of 100 ms at least, the course read only as far as the camera shows; "
               "--seed varies the reactions)");
  app.add_option("--replay", opt.replay, "play back a ride file (a ghost or a replay)")
      ->check(NotEmpty("file", "FILE"));
  app.add_option("--import-level", opt.importLevel,
                 "add a shared level (its code, or a link with #level=CODE) to MY LEVELS, then "
                 "play as the other options say (headless with nothing else to do: quit)")
      ->check(CLI::Validator(
          [](std::string& text) { return text.empty() ? "the level code is empty" : ""; },
          "CODE_OR_LINK"));
  app.add_option("--share-level", opt.shareLevel,
                 "print the code of level N of MY LEVELS (once its maker has finished it), then "
                 "play as the other options say (headless with nothing else to do: quit)");
  app.add_flag("--startup-report", opt.startupReport,
               "quit at the first main-menu frame that takes input and print how long it took")
      ->group("");
  // For screenshots at a phone's or a tablet's shape without resizing the window by hand.
  app.add_option("--window-width", opt.windowWidth, "the window's width at start")
      ->check(CLI::Range(160, 8192))
      ->group("");
  app.add_option("--window-height", opt.windowHeight, "the window's height at start")
      ->check(CLI::Range(120, 8192))
      ->group("");
  CLI11_PARSE(app, argc, argv);
  opt.seedGiven = seed->count() > 0;

  std::filesystem::path dataDir =
      opt.dataDir.empty() ? engine::Paths::DefaultDataDir() : std::filesystem::path(opt.dataDir);
  if (!UseDataFolder(dataDir)) return 2;
  if (opt.seedGiven) engine::Random::InitState(opt.seed);

  InstallStopSignals();

  // The folder is taken before anything in it is read or written. A player's run keeps its log
  // there, opened first so that what the preferences say as they are read reaches it; scripted
  // runs and screenshots print the whole log as headless runs do.
  auto lock = std::make_unique<engine::FolderLock>(dataDir);
  std::unique_ptr<engine::LogFile> log;
  if (!opt.headless && opt.script.empty() && opt.screenshot.empty())
    log = KeepLogInDataFolder(*lock);
  engine::Runtime runtime(
      engine::Preferences::OpenFile(dataDir / "preferences.json", std::move(lock)));
  content::RegisterScenes(runtime);
  if (opt.demoScene) {
    content::RegisterDemoScene(runtime);
    opt.startScene = content::kDemoSceneName;
  }
  if (!opt.replay.empty()) {
    // The file is the player's to give: anything that is not a ride this game wrote is refused
    // here, with the reason, before a scene is built.
    std::string problem;
    std::optional<RideRecording> ride = RideFile::Load(opt.replay, &problem);
    if (ride) problem = WhyNotPlayable(*ride);
    if (ride && !problem.empty()) {
      problem = std::filesystem::path(opt.replay).filename().string() + ": " + problem;
      ride.reset();
    }
    if (!ride) {
      std::fprintf(stderr, "ramprider: --replay %s\n", problem.c_str());
      return 2;
    }
    ReplayPlayer::pending = std::move(ride);
    opt.startScene = ReplayPlayer::kSceneName;
  }
  if (!opt.importLevel.empty()) {
    // Imported before the first scene loads, so MY LEVELS shows it from the start.
    const LevelImport imported = ImportSharedLevel(opt.importLevel);
    if (!imported.added) {
      std::fprintf(stderr, "ramprider: --import-level: %s\n", imported.message.c_str());
      return 2;
    }
    std::printf("%s It is level %d.\n", imported.message.c_str(), imported.number);
    std::fflush(stdout);
  }
  if (opt.shareLevel >= 0) {
    std::string why;
    const std::string code = ShareCodeOf(opt.shareLevel, why);
    if (code.empty()) {
      std::fprintf(stderr, "ramprider: --share-level %d: %s\n", opt.shareLevel, why.c_str());
      return 2;
    }
    std::printf("%s\n", code.c_str());
    std::fflush(stdout);
  }
  const bool oneShot = !opt.importLevel.empty() || opt.shareLevel >= 0;
  const bool nothingElse = opt.frames < 0 && opt.script.empty() && !opt.autoplay &&
                           opt.replay.empty() && !opt.startupReport;
  if (oneShot && opt.headless && nothingElse) return 0;
  if (opt.autoplay && (!opt.headless || !opt.script.empty())) {
    std::fprintf(stderr, "ramprider: --autoplay runs headless and without --script\n");
    return 2;
  }
  if (opt.person && !opt.autoplay) {
    std::fprintf(stderr, "ramprider: --person goes with --autoplay\n");
    return 2;
  }
  if (opt.headless && !opt.screenshot.empty()) {
    std::fprintf(stderr, "ramprider: --screenshot needs a window; drop --headless\n");
    return 2;
  }
  int rc = opt.headless ? RunHeadless(runtime, opt)
                        : WindowedGame(runtime, opt,
                                       std::make_unique<LocalBrowser>(
                                           "xdg-open", OutsideLinks::PrivacyNoticeFile()))
                              .Run();
  runtime.Shutdown();
  if (StopRequested()) {
    std::fprintf(stderr, "ramprider: stopped by %s%s\n", StopSignalName(),
                 runtime.prefs().dirty() ? "; progress could not be saved" : "");
    return StopExitCode();
  }
  return rc;
}
