/*
 * Plays one level from the splash on by pressing the game's own buttons, then lets an
 * AutoplayDriver ride it and turns the outcome into an exit code. RunAutoplay picks the route
 * through the menu, and RideLevel runs the frames of the ride and reads a LevelOutcome before
 * each. The menu helpers return an empty string on success and otherwise the reason they stopped,
 * while RideLevel marks failure with a leading "error: ". Waits and rides poll StopRequested, so
 * callers must ask it again before they trust a result.
 */
#include "app/autoplay_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/stop_signals.h"
#include "content/levels/level_data.h"
#include "content/menu/my_levels_screen.h"
#include "driver/autoplay_driver.h"
#include "driver/level_outcome.h"
#include "engine/automation/script_runner.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/ads/recording_ads.h"
#include "game/level/level_in_play.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"

namespace {

// Time limits become frame counts through this step: 30 s at 1/60 s is 1800 frames, however long
// they take to compute.
constexpr double kFrame = engine::ScriptRunner::kFrameSeconds;
constexpr int kPointer = -201;
// Levels from this number on belong to the second mode and its grid.
constexpr int kFirstLevelOfSecondMode = 8;
// Also the upper bound RunAutoplay accepts for built-in levels, so a built-in level numbered above
// it would be refused.
constexpr int kFreeCoinsLevel = 16;

// Frames until `done` holds or `seconds` of real time pass; false on the time running out.
bool RunUntil(engine::Runtime& runtime, double seconds, const std::function<bool()>& done) {
  // The condition is tested before each frame, so one that already holds costs no frame.
  for (int f = 0; f < seconds / kFrame && !StopRequested(); ++f) {
    if (done()) return true;
    runtime.Frame(kFrame);
  }
  // The last frame may have met the condition, so it is tested once more. After a stop signal this
  // is usually false, and the caller's timeout message is then not the real cause.
  return done();
}

bool OnScene(engine::Runtime& runtime, const std::string& name) {
  return runtime.activeScene() && runtime.activeScene()->name() == name;
}

engine::GameObject* Find(engine::Runtime& runtime, const std::string& path) {
  return runtime.activeScene() ? runtime.activeScene()->Find(path, true) : nullptr;
}

// Taps the button at `path`, then lets a frame pass as a player's eye would; "" or the reason
// it could not be tapped.
std::string Tap(engine::Runtime& runtime, const std::string& path) {
  engine::GameObject* o = Find(runtime, path);
  std::string where = " in scene " + (runtime.activeScene() ? runtime.activeScene()->name() : "");
  if (!o) return "no object at " + path + where;
  auto* button = o->GetComponent<engine::Button>();
  if (!button) return path + " is not a button" + where;
  // Going through Click keeps the button's own refusal: a false result ends the walk instead of
  // forcing the action.
  if (!button->Click(kPointer)) return path + " cannot be pressed" + where;
  // The next tap in a sequence often needs what this one opened, so the game gets a frame to react
  // first.
  runtime.Frame(kFrame);
  return {};
}

// Raises the saved progress of the level's group just far enough. Taking the maximum keeps a save
// that is already further on from being set back.
void UnlockUpTo(engine::Runtime& runtime, int level) {
  (void)runtime;
  if (level < kFirstLevelOfSecondMode) {
    // The saved value is a count, not an index: level 3 needs at least 4.
    SavedState::Write(SavedState::LevelsUnlocked,
                      std::max(SavedState::Read(SavedState::LevelsUnlocked), level + 1));
  } else {
    // The second group counts from its own first level: level 8 gives 1, level 10 gives 3.
    const int entry = level - kFirstLevelOfSecondMode + 1;
    SavedState::Write(SavedState::LevelsUnlocked1,
                      std::max(SavedState::Read(SavedState::LevelsUnlocked1), entry));
  }
}

// Splash to the main menu's home screen, the consent answered and the daily reward claimed;
// "" or what stopped it.
std::string ToTheMainMenu(engine::Runtime& runtime, const Services::Recording& services) {
  // The consent request stays in the recorded list, so without this flag every later poll would
  // answer it again.
  bool answered = false;
  auto atMenu = [&] {
    const auto& asked = services.ads->requests();
    if (!answered && std::find(asked.begin(), asked.end(), "request consent") != asked.end()) {
      services.ads->AnswerConsent(true);
      answered = true;
    }
    return OnScene(runtime, GameConstants::MainMenuScene);
  };
  if (!RunUntil(runtime, 30.0, atMenu)) return "the main menu did not open from the splash";
  runtime.Frame(kFrame);
  // A missing or inactive panel means there is nothing to claim and is no error; a visible one
  // whose button fails is.
  if (engine::GameObject* reward = Find(runtime, "Canvas/DailyReward");
      reward && reward->activeInHierarchy())
    if (std::string e = Tap(runtime, "Canvas/DailyReward/Panel/Claim"); !e.empty()) return e;
  return {};
}

// Splash to the gameplay scene of `level` with bike 0; "" or what stopped it.
std::string ThroughTheMenu(engine::Runtime& runtime, const Services::Recording& services,
                           int level) {
  if (std::string e = ToTheMainMenu(runtime, services); !e.empty()) return e;
  const bool second = level >= kFirstLevelOfSecondMode;
  // The second grid numbers its buttons from 0 again: level 10 is Level2 under Levels1, while
  // level 3 is Level3 under Levels.
  const std::string entry = second ? "Canvas/LevelSelection1/Levels1/Level" +
                                         std::to_string(level - kFirstLevelOfSecondMode)
                                   : "Canvas/LevelSelection/Levels/Level" + std::to_string(level);
  // The order is that of the screens. The first tap that fails ends the walk, and its reason names
  // the path and the scene.
  for (const std::string& path : {std::string("Canvas/Home/Play"),
                                  std::string(second ? "Canvas/ModeSelection/ImpossibleStunts"
                                                     : "Canvas/ModeSelection/MegaRamp"),
                                  entry, std::string("Canvas/Garage/Select")})
    if (std::string e = Tap(runtime, path); !e.empty()) return e;
  if (!RunUntil(runtime, 20.0, [&] { return OnScene(runtime, GameConstants::GamePlayScene); }))
    return "the gameplay scene did not open after the bike was chosen";
  return {};
}

// Splash to the gameplay scene of the player's level `level` through the MY LEVELS screen, as a
// player gets there: its entry tapped (paging on to it), then PLAY; "" or what stopped it.
std::string ThroughMyLevels(engine::Runtime& runtime, const Services::Recording& services,
                            int level) {
  if (std::string e = ToTheMainMenu(runtime, services); !e.empty()) return e;
  for (const char* path : {"Canvas/Home/Play", "Canvas/ModeSelection/MyLevels"})
    if (std::string e = Tap(runtime, path); !e.empty()) return e;
  auto* screen = runtime.activeScene()->FindObjectOfType<content::MyLevelsScreen>();
  if (!screen) return "the main menu has no MY LEVELS screen";
  const auto& entries = screen->entries();
  // Buttons are named by position in the list, not by level number, so the number is first turned
  // into an index.
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [level](const auto& entry) { return entry.number == level; });
  if (found == entries.end())
    return "level " + std::to_string(level) + " is not in MY LEVELS (import it first)";
  const int index = static_cast<int>(found - entries.begin());
  // Counts on the screen opening at its first page. With a page size of 4, index 9 would take two
  // taps on Right and then be button Level1.
  for (int page = 0; page < index / content::MyLevelsScreen::kPageSize; ++page)
    if (std::string e = Tap(runtime, "Canvas/MyLevels/Right"); !e.empty()) return e;
  const std::string entry =
      "Canvas/MyLevels/Level" + std::to_string(index % content::MyLevelsScreen::kPageSize);
  for (const std::string& path : {entry, std::string("Canvas/MyLevels/Actions/Play")})
    if (std::string e = Tap(runtime, path); !e.empty()) return e;
  if (!RunUntil(runtime, 20.0, [&] { return OnScene(runtime, GameConstants::GamePlayScene); }))
    return "the gameplay scene did not open after PLAY";
  return {};
}

}  // namespace

namespace {

// The free-coins arena never ends on its own: the driver rides round its coin rings for a
// while, then the ride stops with the coins it took. Exit code 0 when it took any.
int RideTheArena(engine::Runtime& runtime) {
  constexpr double kArenaSeconds = 30.0;
  bool completed = false;
  LevelOutcome outcome;
  std::string line = RideLevel(
      runtime, kArenaSeconds, [&](double dt) { runtime.Frame(dt); }, completed, -1, &outcome);
  // Asked before the line is looked at, so that a ride cut short by a signal is not reported as a
  // result.
  if (StopRequested()) return StopExitCode();
  if (line.rfind("error: ", 0) == 0) {
    std::fprintf(stderr, "ramprider: autoplay: %s\n", line.c_str() + 7);
    return 2;
  }
  std::printf("level %d free ride ended after %.0f s: coins %d\n", outcome.level, kArenaSeconds,
              outcome.coins);
  std::fflush(stdout);
  return outcome.coins > 0 ? 0 : 1;
}

}  // namespace

std::string RideLevel(engine::Runtime& runtime, double maxSeconds,
                      const std::function<void(double)>& step, bool& completed, int stopAfterGates,
                      LevelOutcome* last) {
  // Cleared before the early return below, so that an error never leaves the caller with an old
  // true.
  completed = false;
  engine::Scene* scene = runtime.activeScene();
  if (!scene || !scene->FindObjectOfType<LevelInPlay>()) return "error: no level is being played";
  // A driver already in the scene is reused: RunAutoplay may have set one up to ride as a person,
  // and an earlier ride may have left one disabled at a gate, hence the enabling below.
  AutoplayDriver* driver = scene->FindObjectOfType<AutoplayDriver>();
  if (!driver) driver = scene->CreateObject("AutoplayDriver")->AddComponent<AutoplayDriver>();
  driver->SetEnabled(true);
  // Baseline for every outcome read in this call; a second ride in the same scene starts from a
  // new one.
  const int coinsAtStart = SavedState::Read(SavedState::Coins);
  const bool trace = std::getenv("RAMPRIDER_DRIVER_TRACE") != nullptr;
  LevelInPlay* gameplay = scene->FindObjectOfType<LevelInPlay>();
  LevelOutcome outcome;
  for (int f = 0; f < maxSeconds / kFrame; ++f) {
    // A step can leave the level, and then the scene, driver and gameplay pointers must not be
    // used again. This test therefore comes before anything that reads them.
    if (runtime.activeScene() != scene || StopRequested()) break;
    outcome = LevelOutcome::Read(*scene, coinsAtStart);
    if (outcome.ended()) break;
    // Since the outcome is read before the step, a limit of 0 stops without running a frame. A
    // negative limit turns this off.
    if (stopAfterGates >= 0 && outcome.checkpointsPassed >= stopAfterGates) {
      driver->SetEnabled(false);
      break;
    }
    step(kFrame);
    // RAMPRIDER_DRIVER_TRACE=1 prints what the driver sees and does twice a second.
    if (trace && f % (std::getenv("RAMPRIDER_DRIVER_FINE") ? 3 : 30) == 0 && driver &&
        runtime.activeScene() == scene) {
      // The position is taken after the step but the gate count before it, so the count can lag by
      // a frame. With RAMPRIDER_DRIVER_FINE set, a line comes every third frame, 20 a second.
      const engine::Transform* bike = gameplay->Bike ? gameplay->Bike->transform() : nullptr;
      if (bike)
        std::printf("t=%.1f at (%.1f %.1f %.1f) yaw %.0f gates %d %s\n", f * kFrame,
                    bike->position().x, bike->position().y, bike->position().z,
                    bike->eulerAngles().y, outcome.checkpointsPassed, driver->Status().c_str());
    }
  }
  // When the frames run out, the last step has not been read yet. If the level was left, the
  // outcome from before that step stands.
  if (runtime.activeScene() == scene) outcome = LevelOutcome::Read(*scene, coinsAtStart);
  completed = outcome.state == LevelOutcome::State::Completed;
  if (last) *last = outcome;
  // The scene (and the driver with it) is gone when the level was left meanwhile.
  if (runtime.activeScene() == scene && !driver->problem().empty())
    return outcome.Line() + " (" + driver->problem() + ")";
  return outcome.Line();
}

int RunAutoplay(engine::Runtime& runtime, const AppOptions& options,
                const Services::Recording& services) {
  const bool own = content::LevelData::IsPlayerNumber(options.level);
  if ((options.level < 0 || options.level > kFreeCoinsLevel) && !own) {
    std::fprintf(stderr,
                 "ramprider: --level %d: levels are numbered 0 to %d, and the player's own %d to "
                 "%d\n",
                 options.level, kFreeCoinsLevel, content::LevelData::kFirstPlayerLevel,
                 content::LevelData::kLastPlayerLevel);
    return 2;
  }
  if (!own) UnlockUpTo(runtime, options.level);
  std::string e = own ? ThroughMyLevels(runtime, services, options.level)
                      : ThroughTheMenu(runtime, services, options.level);
  // An interrupted wait also returns a message, so the stop is checked first and decides the exit
  // code.
  if (StopRequested()) return StopExitCode();
  if (!e.empty()) {
    std::fprintf(stderr, "ramprider: autoplay: %s\n", e.c_str());
    return 2;
  }
  bool completed = false;
  // The driver is made here, before the ride, because RideLevel adds a plain one only when it
  // finds none.
  if (options.person) {
    engine::Scene* scene = runtime.activeScene();
    scene->CreateObject("AutoplayDriver")
        ->AddComponent<AutoplayDriver>()
        ->RideAsPerson(options.seed);
  }
  if (options.level == kFreeCoinsLevel) return RideTheArena(runtime);
  // Generous: the level's own countdown fails it long before this.
  std::string line = RideLevel(
      runtime, 900.0, [&](double dt) { runtime.Frame(dt); }, completed);
  if (StopRequested()) return StopExitCode();
  if (line.rfind("error: ", 0) == 0) {
    // Skips the seven characters of "error: ", as this message has its own prefix.
    std::fprintf(stderr, "ramprider: autoplay: %s\n", line.c_str() + 7);
    return 2;
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  return completed ? 0 : 1;
}
