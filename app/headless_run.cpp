#include "app/headless_run.h"

#include <unistd.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "app/autoplay_run.h"
#include "app/editor_commands.h"
#include "app/pose_commands.h"
#include "app/startup_report.h"
#include "app/stop_signals.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/automation/script_runner.h"
#include "engine/core/runtime.h"
#include "engine/core/safe_file.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/ads/recording_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/ads/recording_browser.h"
#include "game/ads/services.h"
#include "game/ride/replay_player.h"
#include "game/state/saved_state.h"

namespace {

// "<kB> kB resident", from the kernel's count of the process's pages in memory.
std::string ResidentMemory() {
  std::ifstream statm("/proc/self/statm");
  long totalPages = 0, residentPages = 0;
  if (!(statm >> totalPages >> residentPages)) return "unknown";
  return std::to_string(residentPages * (::sysconf(_SC_PAGESIZE) / 1024)) + " kB resident";
}

// The game's own commands and read-outs, on top of the engine's.
void AddGameCommands(engine::ScriptRunner& runner, engine::Runtime& runtime,
                     const Services::Recording& services) {
  // Straight into a scene (the gameplay scene plays the saved "LevelSelected"), for tests and
  // screenshots that do not go through the menus.
  runner.AddCommand("load-scene", [&runtime](const std::vector<std::string>& args) {
    if (args.size() != 1) return std::string("usage: load-scene NAME");
    if (!runtime.LoadSceneNow(args[0])) return "no scene named " + args[0];
    return std::string();
  });
  runner.AddCommand("complete-video", [ads = services.ads](const std::vector<std::string>& args) {
    if (!args.empty()) return std::string("usage: complete-video");
    if (!ads->CompleteRewardedVideo()) return std::string("no rewarded video is being shown");
    return std::string();
  });
  // The consent dialog belongs to the advertising service; a script answers it for the player.
  runner.AddCommand("answer-consent", [ads = services.ads](const std::vector<std::string>& args) {
    if (args.size() != 1 || (args[0] != "yes" && args[0] != "no"))
      return std::string("usage: answer-consent yes|no");
    ads->AnswerConsent(args[0] == "yes");
    return std::string();
  });
  // Lets the autoplay driver ride the level on screen until it ends (or SECONDS of real time
  // pass, an error), or with GATES until that many checkpoints are passed; prints the outcome.
  runner.AddCommand("autoplay", [&runtime, &runner](const std::vector<std::string>& args) {
    double seconds = 0.0;
    int gates = -1;
    if (args.empty() || args.size() > 2 || !(std::istringstream(args[0]) >> seconds) ||
        seconds <= 0.0 ||
        (args.size() == 2 && (!(std::istringstream(args[1]) >> gates) || gates < 0)))
      return std::string("usage: autoplay SECONDS [GATES]");
    bool completed = false;
    std::string line = RideLevel(
        runtime, seconds, [&runner](double) { runner.StepFrames(1); }, completed, gates);
    // Cut short by a stop signal, not out of time: the runner reports the stop.
    if (StopRequested()) return std::string("stopped during the ride");
    if (line.rfind("error: ", 0) == 0) return line.substr(7);
    std::cout << "autoplay: " << line << std::endl;
    const bool stoppedAtGate =
        gates >= 0 && line.find("checkpoints " + std::to_string(gates)) != std::string::npos;
    if (line.find("not finished") != std::string::npos && !stoppedAtGate)
      return "the level did not end within " + args[0] + " s: " + line;
    return std::string();
  });
  // The silent mixer's lists of clips started and clips heard (empty on any other back end),
  // with how many entries each has had in all: it keeps only the latest.
  struct ClipList {
    std::vector<std::string> kept;
    size_t total = 0;
  };
  auto clips = [](bool heard) {
    auto* silent = dynamic_cast<engine::SilentAudioBackend*>(engine::AudioBackend::Current());
    if (!silent) return ClipList{};
    const std::deque<std::string>& list = heard ? silent->heard() : silent->started();
    return ClipList{{list.begin(), list.end()},
                    heard ? silent->heardTotal() : silent->startedTotal()};
  };
  // Checks the requests, events or sounds made since the last `expect-new` of the same list:
  // exactly the given ones, in this order. Lets a script audit what each moment of play asks
  // for, or that nothing was heard while the sound was off.
  auto seen = std::make_shared<std::map<std::string, size_t>>();
  runner.AddCommand("expect-new", [services, seen, clips](const std::vector<std::string>& args) {
    const std::string list = args.empty() ? std::string() : args[0];
    ClipList all;
    if (list == "ads")
      all.kept = services.ads->requests();
    else if (list == "events")
      all.kept = services.analytics->events();
    else if (list == "sounds" || list == "heard")
      all = clips(list == "heard");
    else
      return std::string("usage: expect-new ads|events|sounds|heard [ENTRY...]");
    if (list == "ads" || list == "events") all.total = all.kept.size();
    size_t& from = (*seen)[list];
    const size_t count = std::min(all.total - std::min(from, all.total), all.kept.size());
    std::vector<std::string> fresh(all.kept.end() - static_cast<long>(count), all.kept.end());
    from = all.total;
    std::vector<std::string> wanted(args.begin() + 1, args.end());
    if (fresh == wanted) return std::string();
    auto quoted = [](const std::vector<std::string>& v) {
      std::string out;
      for (const std::string& e : v) out += (out.empty() ? "\"" : ", \"") + e + "\"";
      return out.empty() ? std::string("nothing") : out;
    };
    return "expected new " + list + ": " + quoted(wanted) + "; got: " + quoted(fresh);
  });
  runner.AddReadout("ads", [ads = services.ads] { return ads->requests(); });
  runner.AddReadout("events", [analytics = services.analytics] { return analytics->events(); });
  runner.AddReadout("browser", [browser = services.browser] { return browser->opened(); });
  // The clips started, oldest first, and the clips heard: one entry each time a playing clip
  // became audible (headless runs hear in silence, but keep count of what a player would hear).
  runner.AddReadout("sounds", [clips] { return clips(false).kept; });
  runner.AddReadout("heard", [clips] { return clips(true).kept; });
  // The mixer's groups: "effects on|muted" and "music on|muted".
  runner.AddReadout("mixer", [] {
    const engine::AudioBackend* mixer = engine::AudioBackend::Current();
    auto state = [mixer](engine::AudioGroup group) {
      return mixer && mixer->groupMuted(group) ? std::string("muted") : std::string("on");
    };
    return std::vector<std::string>{"effects " + state(engine::AudioGroup::Effects),
                                    "music " + state(engine::AudioGroup::Music)};
  });
  // Frames run since the start, each 1/60 s of game time: benchmarks count the game time a
  // ride simulated with it.
  runner.AddReadout("frame-count", [] {
    return std::vector<std::string>{std::to_string(engine::Time::frameCount())};
  });
  // Resident memory of the process, for soak runs that watch it over many levels.
  runner.AddReadout("memory", [] { return std::vector<std::string>{ResidentMemory()}; });
}

}  // namespace

int RunScript(engine::Runtime& runtime, const AppOptions& options,
              const Services::Recording& services) {
  // A device or a FIFO would be read without end, or wait for a writer for ever.
  engine::SafeFile::ReadResult script =
      engine::SafeFile::Read(options.script, engine::ScriptRunner::kMaxScriptBytes);
  if (!script.ok()) {
    std::fprintf(stderr, "ramprider: script %s %s\n", options.script.c_str(),
                 script.problem.c_str());
    return 2;
  }
  engine::ScriptRunner runner(runtime, std::cout);
  runner.SetStopCheck(StopRequested);
  runner.SetPrefKinds([](std::string_view key) {
    using Kind = engine::ScriptRunner::PrefKind;
    if (SavedState::IsIntKey(key)) return Kind::Int;
    return SavedState::IsFloatKey(key) ? Kind::Float : Kind::Unknown;
  });
  AddGameCommands(runner, runtime, services);
  AddPoseCommands(runner, runtime, std::cout);
  AddEditorCommands(runner, runtime);
  engine::ScriptRunner::Result result = runner.Run(script.text);
  if (result.ok) return 0;
  if (result.stopped) return StopExitCode();
  std::fprintf(stderr, "ramprider: %s:%d: %s\n", options.script.c_str(), result.line,
               result.message.c_str());
  return 1;
}

namespace {

enum class ReplayState { None, Playing, Ended, NothingToPlay };

// A replay run without a frame count ends with its ride, on the ride's last pose.
ReplayState WatchReplay(engine::Runtime& runtime) {
  engine::Scene* scene = runtime.activeScene();
  const ReplayPlayer* player = scene ? scene->FindObjectOfType<ReplayPlayer>() : nullptr;
  if (!player) return ReplayState::None;
  if (!player->ride()) {
    std::printf("replay: there is no ride to play\n");
    return ReplayState::NothingToPlay;
  }
  if (!player->atEnd()) return ReplayState::Playing;
  const engine::Vec3 p = player->figure.root->position();
  std::printf("replay ended at %.2f s: bike at (%.2f, %.2f, %.2f)\n",
              static_cast<double>(player->clock()), static_cast<double>(p.x),
              static_cast<double>(p.y), static_cast<double>(p.z));
  return ReplayState::Ended;
}

}  // namespace

int RunHeadless(engine::Runtime& runtime, const AppOptions& options) {
  // Installed before the first scene loads: its components make requests as they start.
  Services::Recording services = Services::InstallRecording();
  std::unique_ptr<StartupReport> startup;
  if (options.startupReport) startup = std::make_unique<StartupReport>();
  if (!(options.startScene.empty() ? runtime.LoadSceneNow(0)
                                   : runtime.LoadSceneNow(options.startScene)))
    return 1;
  if (options.autoplay) return RunAutoplay(runtime, options, services);
  if (!options.script.empty()) return RunScript(runtime, options, services);
  for (int i = 0;
       (options.frames < 0 || i < options.frames) && !StopRequested() && !runtime.quitRequested();
       ++i) {
    runtime.Frame(engine::ScriptRunner::kFrameSeconds);
    if (startup && startup->FrameDone(runtime, {runtime.activeScene()})) break;
    if (options.frames < 0 && !options.replay.empty()) {
      const ReplayState replay = WatchReplay(runtime);
      if (replay == ReplayState::Ended) break;
      if (replay == ReplayState::NothingToPlay) return 1;
    }
  }
  if (!startup) return 0;
  // Headless frames are fixed steps run flat out: the splash's wait is game time, not wall time.
  std::printf("%s\n", startup->Line().c_str());
  return startup->complete() ? 0 : 1;
}
