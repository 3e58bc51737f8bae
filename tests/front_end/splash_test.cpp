// The splash screen's consent gate and its 2 s hold before the main menu.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "game/ads/recording_ads.h"
#include "game/ads/services.h"
#include "game/front_end/game_splash.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"

namespace {

// Runs GameSplash in a game of two scenes, Splash at index 0 and a bare MainMenu, and tells how
// far it got by the active scene's name. A first launch has to stay on the splash until consent is
// answered; a later one, set up through saved values, has to leave by itself. Time passes only in
// frames of kFrame seconds, so the waits are counted in game time.
constexpr double kFrame = 1.0 / 60.0;

struct SplashTest : ::testing::Test {
  void SetUp() override {
    ResetProcessState();
    rt.AddScene("Splash",
                [](engine::Scene& s) { s.CreateObject("Splash")->AddComponent<GameSplash>(); });
    rt.AddScene("MainMenu", [](engine::Scene& s) { s.CreateObject("Menu"); });
  }
  void Launch() { ASSERT_TRUE(rt.LoadSceneNow(0)); }
  std::string Scene() const { return rt.activeScene()->name(); }
  // Frames until the menu replaces the splash (or the limit); the seconds of game time spent.
  double SecondsUntilMenu(double limit) {
    double spent = 0.0;
    // The limit ends the loop if the menu never comes; the caller's check of the scene name then
    // fails instead of the test hanging.
    while (Scene() == "Splash" && spent < limit) {
      rt.Frame(kFrame);
      spent += kFrame;
    }
    return spent;
  }
  engine::Runtime rt;
};

TEST_F(SplashTest, FirstLaunchWaitsForTheConsentAnswerEitherWayThenHoldsTwoSeconds) {
  for (bool accepted : {true, false}) {
    SCOPED_TRACE(accepted ? "accepted" : "declined");
    ResetProcessState();
    // Both answers are tried as a first launch, so nothing saved in the first pass may carry over
    // to the second.
    engine::Prefs().DeleteAll();
    RecordingAds* ads = Services::InstallRecording().ads;
    Launch();
    rt.RunFrames(600, kFrame);  // ten seconds with the dialog unanswered
    EXPECT_EQ(Scene(), "Splash");
    EXPECT_EQ(ads->Count("request consent"), 1);
    EXPECT_EQ(SavedState::Read(SavedState::isFirst), 0);

    Services::ads().AnswerConsent(accepted);
    rt.Frame(kFrame);
    EXPECT_EQ(SavedState::Read(SavedState::isFirst), 1);
    double spent = SecondsUntilMenu(5.0);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_NEAR(spent, 2.0, 2 * kFrame);
  }
}

TEST_F(SplashTest, LaterLaunchMovesOnTwoSecondsAfterTheSceneStarts) {
  SavedState::Write(SavedState::ConsentAccepted, 1);
  SavedState::Write(SavedState::isFirst, 1);
  Launch();
  // 110 frames are about 1.83 s, which leaves some 0.17 s of the hold; the bound of 0.2 s below
  // fits just that.
  rt.RunFrames(110, kFrame);
  EXPECT_EQ(Scene(), "Splash");
  double spent = SecondsUntilMenu(1.0);
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_LT(spent, 0.2);
  EXPECT_EQ(Services::recordingAds()->Count("request consent"), 0);
}

}  // namespace
