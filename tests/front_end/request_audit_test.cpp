// The advertising requests and analytics events of a recorded run through the front end,
// moment by moment, in the order the game makes them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "game/ads/native.h"
#include "game/ads/watch_video_wrapper.h"
#include "game/front_end/game_splash.h"
#include "game/front_end/main_menu.h"
#include "game/level_play/gameplay.h"
#include "game/state/control_hub.h"
#include "game/state/saved_state.h"
#include "menu_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Order is kept within each list but not between them, so a test cannot tell whether an event came
// before an advertising request.
struct Requests {
  Strings ads;
  Strings events;
};

class RequestAuditTest : public MenuTest {
 protected:
  void SetUp() override {
    // The base set-up goes first because it resets the process and installs the recording
    // services. Replacing buildGameplay afterwards still works, since it is read when the scene
    // loads.
    MenuTest::SetUp();
    rt.AddScene("SplashWithController",
                [](engine::Scene& s) { s.CreateObject("Splash")->AddComponent<GameSplash>(); });
    buildGameplay = [this](engine::Scene& s) { BuildGameplay(s); };
  }
  // A gameplay scene of six one-checkpoint levels, four bikes and the level dialogs.
  void BuildGameplay(engine::Scene& scene) {
    scene.CreateObject(controlHub::kObjectName)->AddComponent<controlHub>();
    gameplay = scene.CreateObject("Gameplay")->AddComponent<Gameplay>();
    // These objects start hidden, so a dialog found active later was opened by the gameplay code.
    auto hidden = [&scene](const std::string& name) {
      engine::GameObject* o = scene.CreateObject(name);
      o->SetActive(false);
      return o;
    };
    for (int i = 0; i < 6; ++i) {
      Gameplay::Level level;
      level.levelObject = hidden("Level" + std::to_string(i));
      level.startingLocation = scene.CreateObject("Start" + std::to_string(i))->transform();
      level.checkPoints = scene.CreateObject("Checkpoints", level.levelObject->transform());
      // One child under the checkpoints object makes this a one-checkpoint level, so a current
      // checkpoint of 1 is already past the last.
      scene.CreateObject("Finish", level.checkPoints->transform());
      gameplay->levels.push_back(level);
    }
    for (int i = 0; i < 4; ++i) gameplay->Bikes.push_back(hidden("Bike" + std::to_string(i)));
    gameplay->dialogs.PauseMenu = hidden("Pause");
    gameplay->dialogs.levelComplete = hidden("LevelComplete");
    gameplay->dialogs.levelFailed = hidden("LevelFailed");
    gameplay->dialogs.loadingScreen = hidden("Loading");
    gameplay->dialogs.levelObjective = hidden("Objective");
  }
  Gameplay* gameplay = nullptr;
  // What the services were asked during `action`.
  Requests During(const std::function<void()>& action) {
    // Whatever was asked since the previous measurement is dropped here, so steps run between two
    // calls do not show up in either result. The returned lists are copies and survive the next
    // clear.
    ClearRequests();
    action();
    return {adsRequests(), events()};
  }
  void FramesUntilScene(const std::string& name, int limit = 600) {
    // The name is tested before each frame, so no frame runs if the scene is already there, and
    // the loop stops before the new scene has had a frame of its own. The default limit is ten
    // seconds of frames.
    for (int i = 0; i < limit && SceneName() != name; ++i) rt.Frame(kFrame);
    ASSERT_EQ(SceneName(), name);
  }
};

// Whole lists are compared in order, so an extra, repeated or swapped request fails just as a
// missing one does. The moment's name tells which step of a long run it was.
void ExpectRequests(const Requests& got, const Strings& ads, const Strings& events,
                    const char* moment) {
  SCOPED_TRACE(moment);
  EXPECT_EQ(got.ads, ads);
  EXPECT_EQ(got.events, events);
}

// One continuous run: each step starts from the screen and save that the step before left, so
// moving or removing a step changes what later ones expect.
TEST_F(RequestAuditTest, SplashMenuGarageGameplayAndBackToTheMenu) {
  const Strings bannerAndNative{"show banner", "hide native ad 2"};
  SavedState::Write(SavedState::LevelsUnlocked, 6);  // level 5 is the highest one open

  // First launch: the splash asks for the consent dialog and waits for the answer.
  ExpectRequests(During([&] {
                   ASSERT_TRUE(rt.LoadSceneNow("SplashWithController"));
                   // Two seconds pass without an answer, and the single request shows that the
                   // splash neither moves on nor asks again.
                   rt.RunFrames(120, kFrame);
                 }),
                 {"request consent"}, {}, "splash, consent not answered");
  ExpectRequests(During([&] { Services::ads().AnswerConsent(false); }), {"start with consent no"},
                 {}, "consent declined");
  // The answer was no and 1 is still saved, so this value records that the question was answered,
  // not that consent was given.
  EXPECT_EQ(SavedState::Read(SavedState::ConsentAccepted), 1);

  // The menu: created, active, before its first frame.
  ExpectRequests(During([&] { FramesUntilScene("MainMenu"); }),
                 {"show banner", "show banner", "hide native ad 2"}, {}, "menu created");
  // The first frame is measured apart from creation: three requests come with the new scene, then
  // this frame adds one more banner and the menu's event.
  ExpectRequests(During([&] { rt.Frame(kFrame); }), {"show banner"}, {"MainMenu"},
                 "menu before its first frame");

  ExpectRequests(During([&] { ui.menu->PlayGame(); }),
                 {"show interstitial 1", "show banner", "hide native ad 2"}, {"PlayButtonClick"},
                 "play pressed");
  ExpectRequests(During([&] { ui.menu->back_mode(); }), bannerAndNative, {}, "back from modes");
  // Run outside a measurement, as its requests were checked above and the next one clears them.
  ui.menu->PlayGame();
  ExpectRequests(During([&] { ui.menu->ModeSelected(1); }), bannerAndNative, {"mega_ramp_clicked"},
                 "mode 1 chosen");
  // Leaving the grid asks for nothing, unlike leaving the mode screen or the garage.
  ExpectRequests(During([&] { ui.menu->Back(); }), {}, {}, "back from the grid");
  ExpectRequests(During([&] { ui.menu->ModeSelected(2); }), bannerAndNative,
                 {"impossible_stunt_clicked"}, "mode 2 chosen");
  ExpectRequests(During([&] {
                   engine::Input::PressKey(engine::Key::Escape);
                   rt.Frame(kFrame);
                   engine::Input::ReleaseKey(engine::Key::Escape);
                 }),
                 {"show exit ad"}, {}, "device back key");
  // Level 13 belongs to the second grid, whose numbers start at 8, so it is entry 5 there.
  ExpectRequests(During([&] { ui.menu->LevelSelected(13); }), bannerAndNative, {"LevelClicked_13"},
                 "level chosen");
  ExpectRequests(During([&] { ui.menu->BackToLevelSelection(); }), bannerAndNative, {},
                 "back from the garage");
  // The run returns to the first grid and picks level 5, the number that the later gameplay events
  // carry.
  ui.menu->Back();
  ui.menu->ModeSelected(1);
  ui.menu->LevelSelected(5);
  ExpectRequests(During([&] {
                   ui.menu->NextBike();
                   ui.menu->PreviousBike();
                   rt.Frame(kFrame);
                 }),
                 {}, {}, "browsing the garage");

  ExpectRequests(During([&] { ui.menu->BikeSelected(); }), bannerAndNative, {}, "bike confirmed");
  float confirmedAt = engine::Time::time();
  Requests loading = During([&] {
    while (!ui.loading->activeSelf()) rt.Frame(kFrame);
  });
  ExpectRequests(loading, {"show big banner left"}, {"RobotSelectionclicked"},
                 "menu loading screen shown");
  // The loading screen is due one second after the bike is confirmed. The tolerance of one and a
  // half frames, 0.025 s, allows for it appearing on a neighbouring frame.
  EXPECT_NEAR(engine::Time::time() - confirmedAt, 1.0f, 1.5 * kFrame);

  // The limit of 5 frames also checks that the scene change follows soon after the loading screen.
  ExpectRequests(During([&] { FramesUntilScene("GamePlay", 5); }),
                 {"show interstitial 5", "hide big banner"}, {"LevelStarted_5"},
                 "gameplay scene requested, menu gone, level created");
  EXPECT_EQ(gameplay->currentLevel, 5);

  // The level: intro over, loading screen for 0.25 s, objective closed.
  ExpectRequests(During([&] {
                   rt.Frame(kFrame);
                   gameplay->HideAllCheckPoints();
                 }),
                 {"show big banner left"}, {}, "gameplay loading screen begins");
  // The loading screen lasts 0.25 s, or 15 frames; 0.3 s is 18 frames, which passes its end by a
  // small margin.
  ExpectRequests(During([&] { Seconds(0.3); }), {"hide big banner"}, {},
                 "gameplay loading screen ends");
  Seconds(0.3);
  ASSERT_TRUE(gameplay->dialogs.levelObjective->activeSelf());
  gameplay->HideObjectiveDialog();

  ExpectRequests(During([&] { gameplay->PauseButtonPressed(); }),
                 {"show interstitial 3", "hide banner", "show big banner right"}, {"LevelPaused_5"},
                 "pause");
  ExpectRequests(During([&] { gameplay->ResumeButtonPressed(); }),
                 {"hide big banner", "show banner"}, {}, "resume");

  // Finish: every checkpoint passed; the dialog comes 0.5 s of slowed game time later.
  ExpectRequests(During([&] {
                   // Each level has one checkpoint, so setting the index to 1 counts as having
                   // passed them all without riding the level.
                   gameplay->currentCheckPoint = 1;
                   // Slowed time stretches the half second over more than its usual 30 frames, so
                   // the loop waits for the dialog itself and gives up after 300.
                   for (int i = 0; i < 300 && !gameplay->dialogs.levelComplete->activeSelf(); ++i)
                     rt.Frame(kFrame);
                 }),
                 {"show interstitial 2"}, {"LevelCompleted_5"}, "level complete");
  ASSERT_TRUE(gameplay->dialogs.levelComplete->activeSelf());

  // Next level: back to the menu, straight onto the first grid.
  ExpectRequests(
      During([&] {
        gameplay->NextLEVELClicked();
        FramesUntilScene("MainMenu", 3);
        rt.Frame(kFrame);
      }),
      {"hide big banner", "show banner", "show banner", "hide native ad 2", "show banner"},
      {"MainMenu"}, "next level, back in the menu");
  EXPECT_TRUE(ui.grid1Screen->activeSelf());
  EXPECT_FALSE(ui.home->activeSelf());
  // Six levels were open at the start and completing level 5, the highest of them, opened one
  // more: 7 of the grid's 8.
  EXPECT_EQ(MenuFixture::UnlockedEntries(ui.grid1).size(), 7u);
  EXPECT_FALSE(MainMenu::Levelselectionbool);  // 7 open levels: the shortcut is not kept
}

TEST_F(RequestAuditTest, LaterLaunchAsksForNoConsent) {
  SavedState::Write(SavedState::ConsentAccepted, 1);
  SavedState::Write(SavedState::isFirst, 1);
  ExpectRequests(During([&] {
                   ASSERT_TRUE(rt.LoadSceneNow("SplashWithController"));
                   // The saved answer lets the splash move on by itself, within 130 frames, a
                   // little over two seconds. The list then joins the three requests of the menu's
                   // creation with the one of its first frame.
                   FramesUntilScene("MainMenu", 130);
                   rt.Frame(kFrame);
                 }),
                 {"show banner", "show banner", "hide native ad 2", "show banner"}, {"MainMenu"},
                 "later launch to the menu");
}

TEST_F(RequestAuditTest, NativeComponentHidesItsPlacementEachTimeItBecomesActive) {
  rt.AddScene("Native", [](engine::Scene& s) {
    engine::GameObject* o = s.CreateObject("Panel");
    o->AddComponent<native>();
    o->AddComponent<WatchVideoWrapper>();
  });
  ASSERT_TRUE(rt.LoadSceneNow("Native"));
  engine::GameObject* panel = rt.activeScene()->Find("Panel");
  // Switching the panel off and on makes the component active a second time. The first hide came
  // with the load and the second comes from here, while switching off asks for nothing.
  panel->SetActive(false);
  panel->SetActive(true);
  auto* wrapper = panel->GetComponent<WatchVideoWrapper>();
  wrapper->WatchVideoBonusClicked();
  wrapper->WatchVideoToContinue();
  wrapper->WatchVideoToPlayBonusLevel();
  wrapper->WatchVideoToContinueAfterLevelFail();
  // The four video calls leave no trace in either list: the two entries are both from the native
  // component.
  EXPECT_EQ(adsRequests(), (Strings{"hide native ad 2", "hide native ad 2"}));
  EXPECT_TRUE(events().empty());
}

}  // namespace
