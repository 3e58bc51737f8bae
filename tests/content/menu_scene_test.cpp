// The real splash and main-menu scenes as the content builds them: every reference and button
// in place, the request audit through the real widgets, the camera's glide between views, and
// the rating prompt and daily reward that the content schedules.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/menu/menu_camera_rig.h"
#include "content/scenes/build_list.h"
#include "engine/anim/animator.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/ads/recording_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/ads/services.h"
#include "game/front_end/daily_reward_schedule.h"
#include "game/front_end/main_menu.h"
#include "game/process_state.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"

namespace {

using Strings = std::vector<std::string>;
// Walks through the real splash and main menu by clicking widgets at their paths, and checks
// wiring, ad and analytics requests, the camera's glide, the rating prompt and the daily reward.
// During clears both recorders, runs one action and returns just what that action requested. What
// outlives a scene load sits in SavedState and a static flag of MainMenu, so tests set these first
// and then call OpenMenu. The request audit is one continuous walk: each step starts on the screen
// the step before it left open, until the gameplay scene replaces the menu.
constexpr double kFrame = 1.0 / 60.0;

class MenuSceneTest : public ::testing::Test {
 protected:
  // Saved and static state outlives a test, so it is cleared before anything else; the recorders
  // are in place before a scene can make a request.
  void SetUp() override {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    services = Services::InstallRecording();
    content::RegisterScenes(rt);
  }
  void TearDown() override {
    Services::Reset();
    engine::Log::SetConsoleEnabled(true);
  }

  engine::Scene& scene() { return *rt.activeScene(); }
  // Finds hidden objects too. A missing one is recorded as a failure but does not end the test,
  // which is why callers that go on must allow for null.
  engine::GameObject* Object(const std::string& path) {
    engine::GameObject* o = scene().Find(path, true);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  bool Active(const std::string& path) {
    engine::GameObject* o = Object(path);
    return o && o->activeInHierarchy();
  }
  // A tap on a widget, as the player makes it: refused when the button is hidden or locked.
  void Click(const std::string& path) {
    engine::GameObject* o = scene().Find(path);
    ASSERT_NE(o, nullptr) << path << " is not shown";
    auto* button = o->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->Click(1)) << path << " cannot be pressed";
  }
  // The frame after the load lets the menu run its first update. Calling this again reloads the
  // menu with the saved state kept, like a return to it.
  void OpenMenu() {
    ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
    rt.Frame(kFrame);
  }
  void Seconds(double s) { rt.RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }
  MainMenu* menu() { return scene().FindObjectOfType<MainMenu>(); }
  // The number the menu hands its animator; the camera test uses it as the index of the expected
  // view.
  int transition() { return menu()->animator->GetInteger(MainMenu::kTransitionParameter); }

  struct Requests {
    Strings ads, events;
  };
  // Recorders are cleared before the action, so clicks made outside this call never count towards
  // a later step.
  Requests During(const std::function<void()>& action) {
    services.ads->Clear();
    services.analytics->Clear();
    action();
    return {services.ads->requests(), services.analytics->events()};
  }

  engine::Runtime rt;
  Services::Recording services{};
};

TEST_F(MenuSceneTest, EveryReferenceIsSetAndEveryButtonHasAnAction) {
  engine::LogCapture log;
  OpenMenu();
  EXPECT_FALSE(log.Contains("is not set"));
  EXPECT_FALSE(log.Contains("unavailable")) << "a sound of the menu did not load";

  std::vector<engine::Button*> buttons = scene().FindObjectsOfType<engine::Button>(true);
  EXPECT_GT(buttons.size(), 40u);
  for (engine::Button* b : buttons)
    EXPECT_GE(b->onClick.Count(), 2) << b->gameObject()->Path() << ": a click sound and an action";

  // The grids: entries passing 0..7 and 8..16, the lock overlay as each entry's second child.
  struct Grid {
    const char* path;
    int entries;
  };
  for (Grid grid :
       {Grid{"Canvas/LevelSelection/Levels", 8}, Grid{"Canvas/LevelSelection1/Levels1", 9}}) {
    engine::GameObject* g = Object(grid.path);
    // Must hold before the loop below, which fetches children by index.
    ASSERT_EQ(g->transform()->childCount(), grid.entries) << grid.path;
    for (int i = 0; i < grid.entries; ++i)
      EXPECT_EQ(g->transform()->GetChild(i)->GetChild(1)->gameObject()->name(), "Lock");
  }
  // The first grid has exactly this many entries, 0 to 7, so the first entry of the second grid is
  // level 8.
  EXPECT_EQ(GameConstants::NumberOfLevels, 8);
}

TEST_F(MenuSceneTest, RequestAuditThroughTheRealWidgets) {
  const Strings bannerAndNative{"show banner", "hide native ad 2"};
  // Whole lists are compared, so a request that is extra, repeated or out of order fails as surely
  // as a missing one.
  auto expect = [](const Requests& got, const Strings& ads, const Strings& events,
                   const char* moment) {
    SCOPED_TRACE(moment);
    EXPECT_EQ(got.ads, ads);
    EXPECT_EQ(got.events, events);
  };

  expect(During([&] {
           ASSERT_TRUE(rt.LoadSceneNow(0));
           // Two seconds without an answer: the question must be the one request, and no event may
           // be sent.
           Seconds(2.0);
         }),
         {"request consent"}, {}, "first launch: the splash waits for consent");
  expect(
      During([&] {
        Services::ads().AnswerConsent(true);
        // Waits up to 200 frames, about 3.3 s, for the scene change.
        for (int i = 0; i < 200 && scene().name() != "MainMenu"; ++i) rt.Frame(kFrame);
        ASSERT_EQ(scene().name(), "MainMenu");
        // One frame inside the menu, so that what it requests on opening belongs to this step.
        rt.Frame(kFrame);
      }),
      {"start with consent yes", "show banner", "show banner", "hide native ad 2", "show banner"},
      {"MainMenu"}, "consent given, the menu opens");

  // On a fresh state the reward panel lies open over the home screen and has to go first. It is
  // claimed outside During, so it is not part of the audit.
  Click("Canvas/DailyReward/Panel/Claim");
  expect(During([&] { Click("Canvas/Home/Play"); }),
         {"show interstitial 1", "show banner", "hide native ad 2"}, {"PlayButtonClick"}, "play");
  expect(During([&] { Click("Canvas/ModeSelection/Back"); }), bannerAndNative, {},
         "back from the modes");
  // Opens the modes again without auditing, since the same click was checked above.
  Click("Canvas/Home/Play");
  expect(During([&] { Click("Canvas/ModeSelection/MegaRamp"); }), bannerAndNative,
         {"mega_ramp_clicked"}, "mode 1");
  expect(During([&] { Click("Canvas/LevelSelection/Back"); }), {}, {}, "back from the grid");
  expect(During([&] { Click("Canvas/ModeSelection/ImpossibleStunts"); }), bannerAndNative,
         {"impossible_stunt_clicked"}, "mode 2");
  expect(During([&] {
           engine::Input::PressKey(engine::Key::Escape);
           // The key is held for exactly one frame, so the menu sees it once, and is released
           // before the next step.
           rt.Frame(kFrame);
           engine::Input::ReleaseKey(engine::Key::Escape);
         }),
         {"show exit ad"}, {}, "the back key");
  // Entry 0 of the second grid stands for level 8, hence the event's number.
  expect(During([&] { Click("Canvas/LevelSelection1/Levels1/Level0"); }), bannerAndNative,
         {"LevelClicked_8"}, "level 8 chosen");
  expect(During([&] { Click("Canvas/Garage/Back"); }), bannerAndNative, {}, "back from the garage");
  Click("Canvas/LevelSelection1/Levels1/Level0");
  expect(During([&] {
           Click("Canvas/Garage/NextBike");
           // A frame after each click, so that a request made in an update would be recorded too.
           rt.Frame(kFrame);
           Click("Canvas/Garage/PreviousBike");
           rt.Frame(kFrame);
         }),
         {}, {}, "browsing the garage");
  expect(During([&] { Click("Canvas/Garage/Select"); }), bannerAndNative, {}, "bike confirmed");
  expect(During([&] {
           while (!Active("Canvas/Loading")) rt.Frame(kFrame);
         }),
         {"show big banner left"}, {"RobotSelectionclicked"}, "loading screen, 1 s later");
  expect(During([&] {
           // The change of scene may take a few frames; the loop stops as soon as the name
           // changes, so later requests stay out.
           for (int i = 0; i < 5 && scene().name() != "GamePlay"; ++i) rt.Frame(kFrame);
         }),
         {"show interstitial 5", "hide big banner"}, {"LevelStarted_8"},
         "the gameplay scene replaces the menu and starts the level");
  EXPECT_EQ(scene().name(), "GamePlay");
  EXPECT_EQ(SavedState::Read(SavedState::LevelSelected), 8);
  // One step to the next bike and one back end on the first bike, index 0.
  EXPECT_EQ(SavedState::Read(SavedState::VehicleSelected), 0);
}

// Each click must set the transition, start a glide towards the view of that number and arrive
// there within two seconds.
TEST_F(MenuSceneTest, TheCameraGlidesToTheViewOfEachTransition) {
  OpenMenu();
  auto* rig = scene().FindObjectOfType<content::MenuCameraRig>();
  ASSERT_NE(rig, nullptr);
  ASSERT_EQ(rig->views.size(), 4u);
  auto distanceTo = [&](int view) {
    // A transition number doubles as an index into the rig's views, which is why their count is
    // asserted first.
    return glm::length(rig->transform()->position() -
                       rig->views[static_cast<size_t>(view)].position);
  };
  EXPECT_LT(distanceTo(0), 0.01f) << "the menu opens on the home view";

  struct Step {
    const char* button;
    int transition;
  };
  for (Step step :
       {Step{"Canvas/Home/Play", 1}, Step{"Canvas/ModeSelection/MegaRamp", 1},
        Step{"Canvas/LevelSelection/Levels/Level0", 2}, Step{"Canvas/Garage/Back", 1},
        Step{"Canvas/LevelSelection/Levels/Level0", 2}, Step{"Canvas/Garage/Select", 3}}) {
    SCOPED_TRACE(step.button);
    // Measured before the click, while the camera still rests at the old view.
    float before = distanceTo(step.transition);
    Click(step.button);
    EXPECT_EQ(transition(), step.transition);
    rt.Frame(kFrame);
    // Skipped when the camera is already there: choosing a mode keeps transition 1, so there is no
    // way to travel.
    if (before > 1.0f) {
      // A glide, not a cut: a frame later the camera is on its way but not there.
      EXPECT_LT(distanceTo(step.transition), before);
      // Bounds the first frame from both sides: from 8 units away the camera must end up nearer
      // than 8 but farther than 4.
      EXPECT_GT(distanceTo(step.transition), 0.5f * before);
    }
    if (step.transition == 3) break;  // the gameplay scene is about to replace the menu
    Seconds(2.0);
    EXPECT_LT(distanceTo(step.transition), 0.05f);
  }
}

// The prompt needs three things together: a return from a level, an unlocked count divisible by
// three, and no rating so far. The cases break one condition at a time.
TEST_F(MenuSceneTest, TheRatingPromptOpensOnReturnAtEveryThirdUnlockUntilRated) {
  struct Case {
    bool cameFromLevel;
    int unlocked;
    int rate;
    bool opens;
  };
  for (Case c : {Case{true, 3, 0, true}, Case{true, 6, 0, true}, Case{true, 3, 1, false},
                 Case{true, 4, 0, false}, Case{false, 3, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "unlocked " << c.unlocked << " rate " << c.rate);
    // Set before the menu loads, because the menu reads it while opening.
    MainMenu::Levelselectionbool = c.cameFromLevel;
    SavedState::Write(SavedState::LevelsUnlocked, c.unlocked);
    SavedState::Write(SavedState::Rate, c.rate);
    OpenMenu();
    EXPECT_EQ(Active("Canvas/Enjoying"), c.opens);
    // Looked at only when it was true to begin with: the menu keeps it where the prompt opens and
    // clears it otherwise, as with 4 levels unlocked.
    if (c.cameFromLevel) {
      EXPECT_EQ(MainMenu::Levelselectionbool, c.opens)
          << "the shortcut is kept at the same moments";
    }
  }

  // The last case left this flag false, but the unlocked count is still 3, so the prompt can open
  // again.
  MainMenu::Levelselectionbool = true;
  SavedState::Write(SavedState::Rate, 0);
  OpenMenu();
  Click("Canvas/Enjoying/Panel/Star5");
  EXPECT_TRUE(Active("Canvas/Feedback")) << "a good rating offers the store page";
  Click("Canvas/Feedback/Panel/Rate");
  EXPECT_EQ(SavedState::Read(SavedState::Rate), 1);
  EXPECT_EQ(services.ads->Count("open rating page"), 1);

  MainMenu::Levelselectionbool = true;
  // Choosing to rate stored a 1 above, which would keep the prompt shut.
  SavedState::Write(SavedState::Rate, 0);
  OpenMenu();
  Click("Canvas/Enjoying/Panel/Star2");
  EXPECT_TRUE(Active("Canvas/Thanks"));
  EXPECT_FALSE(Active("Canvas/Feedback"));
  // Stars light up to the chosen one: the second is lit, the third is not.
  EXPECT_TRUE(Active("Canvas/Enjoying/Panel/Star2/Lit"));
  EXPECT_FALSE(Active("Canvas/Enjoying/Panel/Star3/Lit"));
  // A low rating also counts as rated, though the store page is not offered; 1.1 s are allowed for
  // it to be stored.
  Seconds(1.1);
  EXPECT_EQ(SavedState::Read(SavedState::Rate), 1);
  Click("Canvas/Thanks/Panel/Ok");
  EXPECT_FALSE(Active("Canvas/Thanks"));
  // One press of Ok closes the thanks and the prompt beneath it.
  EXPECT_FALSE(Active("Canvas/Enjoying"));
}

TEST_F(MenuSceneTest, TheDailyRewardIsPaidOnceADay) {
  OpenMenu();
  EXPECT_TRUE(Active("Canvas/DailyReward"));
  Click("Canvas/DailyReward/Panel/Claim");
  // Coins start at 0 after the reset, so this is exactly one payment.
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 100);
  EXPECT_FALSE(Active("Canvas/DailyReward"));

  OpenMenu();
  EXPECT_FALSE(Active("Canvas/DailyReward")) << "claimed today: it does not open by itself";
  // The panel can still be opened by hand on the same day, but its claim button must stay locked.
  Click("Canvas/Home/DailyRewardButton");
  EXPECT_TRUE(Active("Canvas/DailyReward"));
  EXPECT_FALSE(
      Object("Canvas/DailyReward/Panel/Claim")->GetComponent<engine::Button>()->CanBePressed());

  // A new day opens it again.
  SavedState::Write(SavedState::DailyRewardDay, DailyRewardSchedule::Today() - 1);
  // With the stored day set to yesterday, today counts as unclaimed.
  OpenMenu();
  EXPECT_TRUE(Active("Canvas/DailyReward"));
  Click("Canvas/DailyReward/Panel/Claim");
  // 100 + 100: the second day pays the same amount, and opening the panel by hand in between paid
  // nothing.
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 200);
}

}  // namespace
