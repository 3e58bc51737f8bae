// A seeded random walk over the real game's widgets: from the main menu, press any button that
// can be pressed, let a few frames pass, and again, for thousands of steps across every screen
// the walk reaches (the menu's panels, the garage, the ride with its pause and end dialogs).
// It must never crash, never leave the game with nothing to press, and from wherever it ends a
// further walk must find the main menu again. RAMPRIDER_WALK_STEPS and RAMPRIDER_WALK_SEED
// change its length and seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/build_list.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/ads/recording_ads.h"
#include "game/ads/services.h"
#include "game/process_state.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Longer than any fade, countdown or timed message: with nothing to press after this, the
// game is stuck.
constexpr int kPatienceFrames = 60 * 12;

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

std::string PathOf(const engine::GameObject* object) {
  std::string path = object->name();
  for (engine::Transform* t = object->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

class WidgetWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    services = Services::InstallRecording();
    Launch();
  }
  // A player some way in, so the walk finds levels, bikes and coins to spend.
  void Launch() {
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    content::RegisterScenes(*runtime);
    SavedState::Write(SavedState::ConsentAccepted, 1);
    SavedState::Write(SavedState::LevelsUnlocked, 8);
    SavedState::Write(SavedState::LevelsUnlocked1, 8);
    SavedState::Write(SavedState::Coins, 20000);
  }
  void TearDown() override {
    Services::Reset();
    engine::Log::SetConsoleEnabled(true);
  }

  std::string SceneName() const {
    return runtime->activeScene() ? runtime->activeScene()->name() : "(none)";
  }

  std::vector<engine::Button*> PressableButtons() const {
    std::vector<engine::Button*> out;
    if (!runtime->activeScene()) return out;
    for (const auto& object : runtime->activeScene()->objects())
      if (auto* button = object->GetComponent<engine::Button>(); button && button->CanBePressed())
        out.push_back(button);
    return out;
  }

  // Runs frames until something can be pressed; false when the wait runs out.
  bool WaitForAButton() {
    for (int i = 0; i < kPatienceFrames; ++i) {
      if (!runtime->loadPending() && !PressableButtons().empty()) return true;
      runtime->Frame(kFrame);
    }
    return false;
  }

  // One step: a press on a random button, a rewarded video sometimes watched to the end, and
  // a few frames. A quit from the menu starts the game again at its menu, as a relaunch would.
  void Step(std::mt19937& random, std::string& last) {
    ASSERT_TRUE(WaitForAButton()) << "nothing to press in " << SceneName() << " after " << last;
    std::vector<engine::Button*> buttons = PressableButtons();
    engine::Button* button = buttons[random() % buttons.size()];
    last = SceneName() + ": " + PathOf(button->gameObject());
    pressed.insert(last);
    button->Click(-100);
    if (services.ads->videoOpen() && random() % 2 == 0) services.ads->CompleteRewardedVideo();
    runtime->RunFrames(1 + static_cast<int>(random() % 40), kFrame);
    if (runtime->quitRequested()) {
      ++relaunches;
      Launch();
      ASSERT_TRUE(runtime->LoadSceneNow(GameConstants::MainMenuScene));
    }
  }

  std::unique_ptr<engine::Runtime> runtime;
  int relaunches = 0;
  Services::Recording services{};
  std::set<std::string> pressed;
};

TEST_F(WidgetWalkTest, RandomPressesNeverCrashOrStrandThePlayer) {
  const long steps = EnvNumber("RAMPRIDER_WALK_STEPS", 100);
  const auto seed = static_cast<unsigned>(EnvNumber("RAMPRIDER_WALK_SEED", 20261223));
  std::mt19937 random(seed);
  ASSERT_TRUE(runtime->LoadSceneNow(0));
  std::string last = "the start";
  std::set<std::string> scenes;
  for (long i = 0; i < steps; ++i) {
    Step(random, last);
    if (HasFatalFailure()) return;
    scenes.insert(SceneName());
  }
  // From wherever the walk stopped, the menu is still within reach.
  long back = 0;
  for (; SceneName() != GameConstants::MainMenuScene && back < 3000; ++back) {
    Step(random, last);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(SceneName(), GameConstants::MainMenuScene)
      << "no way back to the menu found in " << back << " presses";
  std::printf(
      "widget walk: seed %u, %ld steps, %zu different buttons pressed in %zu scenes, "
      "%d quits, menu again after %ld more\n",
      seed, steps, pressed.size(), scenes.size(), relaunches, back);
  EXPECT_GT(scenes.count(GameConstants::GamePlayScene), 0u) << "the walk never reached a ride";
}

}  // namespace
