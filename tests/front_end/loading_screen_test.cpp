// The loading screen's start, bar arithmetic and "N%" label, and its hand-over to the menu.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/front_end/assets_loading_script.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct LoadingScreenTest : ::testing::Test {
  void SetUp() override {
    ResetProcessState();
    // This scene is added first because Open loads it by index 0. The texts are handed over while
    // it is being built, so a test that changes them must do so before Open.
    rt.AddScene("Loading", [this](engine::Scene& s) {
      engine::GameObject* o = s.CreateObject("Loading");
      screen = o->AddComponent<AssetsLoadingScript>();
      screen->Instructions = instructions;
      bar = s.CreateObject("Bar", o->transform())->AddComponent<engine::Slider>();
      // Half full is neither the empty bar that loading starts with nor a full one, so a test can
      // tell whether loading has touched it.
      bar->SetValue(0.5f);
      label = s.CreateObject("Percent", o->transform())->AddComponent<engine::Text>();
      screen->FillBar = bar;
      screen->percentage = label;
    });
    rt.AddScene("MainMenu", [](engine::Scene& s) { s.CreateObject("Menu"); });
  }
  // A later launch: the consent question was answered before.
  void Open(bool consentAnswered = true) {
    SavedState::Write(SavedState::ConsentAccepted, consentAnswered ? 1 : 0);
    ASSERT_TRUE(rt.LoadSceneNow(0));
    rt.Frame(kFrame);
  }
  std::string SceneName() const { return rt.activeScene()->name(); }

  engine::Runtime rt;
  std::vector<std::string> instructions{"a", "b", "c", "d"};
  AssetsLoadingScript* screen = nullptr;
  engine::Slider* bar = nullptr;
  engine::Text* label = nullptr;
};

// Eighths are exact in a float, so these are true halves: 12.5 goes down to 12 and 37.5 up to 38,
// while 12.6 simply rounds to 13.
TEST(PercentText, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    float value;
    const char* text;
  };
  for (Case c : {Case{0.0f, "0%"}, Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{0.625f, "62%"},
                 Case{0.875f, "88%"}, Case{0.126f, "13%"}, Case{1.0f, "100%"}})
    EXPECT_EQ(AssetsLoadingScript::PercentText(c.value), c.text) << c.value;
}

// Each of the four texts accounts for twenty ticks, giving 1/80 a tick, and 8/80 reads 10%.
TEST_F(LoadingScreenTest, FourTextsStepTheBarByOneEightiethAndEightTicksReadTenPercent) {
  Open();
  screen->StartLoading();
  EXPECT_FLOAT_EQ(screen->incrementvalue, 1.0f / 80.0f);
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
  EXPECT_EQ(label->text, "0%");
  for (int i = 0; i < 8; ++i) screen->barset();
  EXPECT_EQ(label->text, "10%");
  // With the earlier eight this makes 108 ticks, which would be 1.35 without the limit.
  for (int i = 0; i < 100; ++i) screen->barset();
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);  // the slider holds it at full
  EXPECT_EQ(label->text, "100%");
}

TEST_F(LoadingScreenTest, WaitsForItsStartButtonThenLoadsTheMenuAfterOneSecondAndAFrame) {
  Open();
  // Ten seconds pass without a start, so time alone must not begin the loading.
  rt.RunFrames(600, kFrame);
  EXPECT_EQ(SceneName(), "Loading");
  EXPECT_FALSE(screen->IsInvoking("barset"));
  screen->StartDisclaimer();
  // 59 frames come to about 0.98 seconds, just short of the wait.
  rt.RunFrames(59, kFrame);
  EXPECT_EQ(SceneName(), "Loading");
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);  // untouched until loading starts
  int frames = 0;
  // The cap on frames makes a hand-over that never comes fail the test instead of hanging it.
  while (SceneName() == "Loading" && frames < 10) {
    rt.Frame(kFrame);
    ++frames;
  }
  EXPECT_EQ(SceneName(), "MainMenu");
  EXPECT_LE(frames, 3);
}

TEST_F(LoadingScreenTest, StartsByItselfWhenTheDisclaimerFlagIsSet) {
  // Set before Open, this flag replaces the StartDisclaimer call.
  SavedState::Write(SavedState::IsFirsttime, 1);
  Open();
  rt.RunFrames(62, kFrame);
  EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(LoadingScreenTest, TheMenuWaitsForTheConsentAnswer) {
  SavedState::Write(SavedState::IsFirsttime, 1);
  Open(false);
  rt.RunFrames(600, kFrame);
  EXPECT_EQ(SceneName(), "Loading");
  SavedState::Write(SavedState::ConsentAccepted, 1);
  // The one-second wait ran out long ago, so the answer lets the menu in within two frames and
  // doesn't restart the wait.
  rt.RunFrames(2, kFrame);
  EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(LoadingScreenTest, NoInstructionTextsStillGiveAFiniteStep) {
  instructions.clear();
  Open();
  screen->StartLoading();
  // Dividing by a count of zero texts would give no usable step; 1/20 is expected instead, so one
  // tick reads 5%.
  EXPECT_FLOAT_EQ(screen->incrementvalue, 1.0f / 20.0f);
  screen->barset();
  EXPECT_EQ(label->text, "5%");
}

}  // namespace
