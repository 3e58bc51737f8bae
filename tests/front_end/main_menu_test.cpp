// Main menu start-up, the per-frame rules, daily reward, rating prompt, dialogs, links and
// the back key.
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/front_end/main_menu.h"
#include "game/ads/outside_links.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"
#include "menu_fixture.h"

namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

TEST_F(MenuTest, FirstLaunchShowsNoCoinsUnlocksTheFirstEntriesAndCountsTheVisit) {
  engine::LogCapture log;
  // A time scale left near zero would all but stop the menu's timed steps, so opening the menu has
  // to put it back to 1, as checked below.
  engine::Time::SetTimeScale(0.00001f);  // as a level dialog leaves it
  OpenMenu();
  EXPECT_EQ(ui.coinText->text, "0");
  EXPECT_EQ(ui.coinText2->text, "0");
  EXPECT_EQ(MenuFixture::UnlockedEntries(ui.grid1), Ints{0});
  EXPECT_EQ(MenuFixture::UnlockedEntries(ui.grid2), Ints{0});
  EXPECT_EQ(SavedState::Read(SavedState::RateUsCounter), 1);
  EXPECT_EQ(GameConstants::NumberOfLevels, 8);
  EXPECT_TRUE(GameConstants::sceneTransition);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(log.Count("SERVER TEST"), 1);
  EXPECT_EQ(log.Count("Yahn lock ko false krha h "), 2);
  // The difficulty buttons start on the easy page, but no page is applied yet.
  EXPECT_FALSE(ui.easy->interactable);
  EXPECT_TRUE(ui.medium->interactable && ui.hard->interactable && ui.impossible->interactable);
  EXPECT_EQ(MenuFixture::ActiveEntries(ui.grid1).size(), 8u);
  EXPECT_TRUE(ui.home->activeSelf());
  EXPECT_FALSE(ui.modeSelection->activeSelf());

  // The same scene is loaded a second time in one process. The counter goes from 1 to 2, so a
  // visit means a load of the menu scene, not a launch of the game.
  rt.LoadSceneNow("MainMenu");
  rt.Frame(kFrame);
  EXPECT_EQ(SavedState::Read(SavedState::RateUsCounter), 2);
}

TEST_F(MenuTest, UnlockCountersOpenThatManyEntriesOfEachGrid) {
  SavedState::Write(SavedState::LevelsUnlocked, 5);
  // The second grid holds 9 entries, so a counter of 12 must open all 9 and reach for no entry
  // past the end.
  SavedState::Write(SavedState::LevelsUnlocked1, 12);  // more than the grid holds
  SavedState::Write(SavedState::Coins, 1234);
  OpenMenu();
  EXPECT_EQ(MenuFixture::UnlockedEntries(ui.grid1), (Ints{0, 1, 2, 3, 4}));
  EXPECT_EQ(MenuFixture::UnlockedEntries(ui.grid2).size(), 9u);
  EXPECT_EQ(ui.menu->levelsUnlocked, 5);
  EXPECT_EQ(ui.menu->enjoyingPanelNo, 5);
  EXPECT_EQ(ui.coinText->text, "1234");
}

TEST_F(MenuTest, PlayedLevelsCounterIsResetOnlyAboveFour) {
  // The pairs sit on both sides of the limit: 5 is reset to 0, while 4 stays 4. OpenMenu loads the
  // scene afresh on every pass, so the start-up rule runs against the value just set.
  for (auto [before, after] : {std::pair{5, 0}, std::pair{4, 4}, std::pair{0, 0}}) {
    GameConstants::playedLevelsCounter = before;
    OpenMenu();
    EXPECT_EQ(GameConstants::playedLevelsCounter, after) << "from " << before;
  }
}

TEST_F(MenuTest, DirectReturnOpensTheGridOfTheLastModeAndKeepsTheShortcutOnlyWhenAsked) {
  struct Case {
    int unlocked, rate, mode;
    bool keep;
  };
  // The shortcut survives only in the first case, with 6 levels unlocked and no rating saved. One
  // more level (7) drops it, and so does a saved rating at the same 6 levels, or no unlocked
  // levels at all. The grid of the saved mode opens in all four cases, whether or not the flag is
  // kept.
  for (Case c :
       {Case{6, 0, 2, true}, Case{7, 0, 2, false}, Case{6, 1, 1, false}, Case{0, 0, 1, false}}) {
    SavedState::Write(SavedState::LevelsUnlocked, c.unlocked);
    SavedState::Write(SavedState::Rate, c.rate);
    SavedState::Write(SavedState::modeno, c.mode);
    // The flag is static and outlives the scene, and three of the four cases clear it, so each
    // pass has to set it again before the menu opens.
    MainMenu::Levelselectionbool = true;
    OpenMenu();
    SCOPED_TRACE(testing::Message() << "unlocked " << c.unlocked << " rate " << c.rate);
    EXPECT_EQ(MainMenu::Levelselectionbool, c.keep);
    EXPECT_EQ(ui.grid1Screen->activeSelf(), c.mode == 1);
    EXPECT_EQ(ui.grid2Screen->activeSelf(), c.mode == 2);
    EXPECT_FALSE(ui.home->activeSelf());
    EXPECT_FALSE(ui.showcase->activeSelf());
    EXPECT_FALSE(ui.modeSelection->activeSelf());
  }
  // Without the flag the menu opens on the home screen whatever "modeno" says.
  MainMenu::Levelselectionbool = false;
  // The last case left "modeno" at 1, so the first grid would show here if the saved mode alone
  // chose the screen.
  OpenMenu();
  EXPECT_TRUE(ui.home->activeSelf());
  EXPECT_FALSE(ui.grid1Screen->activeSelf() || ui.grid2Screen->activeSelf());
}

TEST_F(MenuTest, DailyRewardAddsAHundredToTheBalanceShownAndSaved) {
  SavedState::Write(SavedState::Coins, 250);
  OpenMenu();
  ui.menu->ClaimDailyReward();
  EXPECT_EQ(ui.coinText->text, "350");
  EXPECT_EQ(ui.coinText2->text, "350");
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 350);
  EXPECT_FALSE(ui.dailyReward->activeSelf());
}

TEST_F(MenuTest, DailyRewardSaturatesInsteadOfWrappingTheBalance) {
  // This balance is 47 below the largest 32-bit int. Adding the reward of 100 would overflow, so
  // the sum has to stop at 2147483647.
  SavedState::Write(SavedState::Coins, 2147483600);
  OpenMenu();
  ui.menu->ClaimDailyReward();
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 2147483647);
}

TEST_F(MenuTest, StarRatingLightsStarsAndRemembersLowRatingsASecondLater) {
  struct Case {
    int value;
    Ints lit;
    int rateAfter;
  };
  // Values outside 0 to 5 behave like the nearest end: 9 lights all five stars and saves nothing,
  // as 5 does, while -1 lights none and saves 1, as 0 does.
  for (const Case& c : {Case{2, {0, 1}, 1}, Case{5, {0, 1, 2, 3, 4}, 0}, Case{0, {}, 1},
                        Case{9, {0, 1, 2, 3, 4}, 0}, Case{-1, {}, 1}}) {
    SavedState::Write(SavedState::Rate, 0);
    OpenMenu();
    // The fourth star is lit beforehand, so a rating of 2 passes only if the call also turns off
    // the stars above the rating.
    ui.stars[3]->SetActive(true);
    ui.menu->Star_Rate_Work(c.value);
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ui.LitStars(), c.lit);
    // The checks at 0.9 s and 1.1 s bracket the one-second delay: nothing may be saved at the
    // first, and the low ratings must be saved by the second.
    Seconds(0.9);
    EXPECT_EQ(SavedState::Read(SavedState::Rate), 0);
    Seconds(0.2);
    EXPECT_EQ(SavedState::Read(SavedState::Rate), c.rateAfter);
  }
}

TEST_F(MenuTest, RatingButtonsAndLinks) {
  OpenMenu();
  // Opening the menu may make requests of its own. They are dropped here because the list below is
  // compared whole, order included.
  ClearRequests();
  ui.menu->RatingSTar();
  EXPECT_EQ(SavedState::Read(SavedState::Rate), 1);
  EXPECT_FALSE(ui.feed->activeSelf());
  ui.menu->NewRateUs();
  ui.menu->RateUs();
  EXPECT_EQ(adsRequests(), (Strings{"open rating page", "open rating page", "rating address"}));

  ui.menu->PrivacyPolicy();
  ui.menu->NewMoreApps();
  ui.menu->MoreApps();
  // The browser's list starts with the rating address, opened by the rating calls above.
  // NewMoreApps and MoreApps together add the publisher page once.
  EXPECT_EQ(services.browser->opened(),
            (Strings{RecordingAds::kRatingAddress, OutsideLinks::PrivacyNoticeAddress(),
                     OutsideLinks::PublisherPage()}));

  // RatingSTar left this at 1. It goes back to 0 so that the last check can tell whether
  // notNowRating saves a rating.
  SavedState::Write(SavedState::Rate, 0);
  ui.feed->SetActive(true);
  ui.menu->notNowRating();
  EXPECT_FALSE(ui.enjoying->activeSelf());
  EXPECT_FALSE(ui.feed->activeSelf());
  EXPECT_EQ(SavedState::Read(SavedState::Rate), 0);
}

TEST_F(MenuTest, DialogButtonsToggleTheirDialog) {
  OpenMenu();
  ui.menu->RateUsDialog();
  ui.menu->AboutUsDialog();
  EXPECT_TRUE(ui.rateUs->activeSelf());
  EXPECT_TRUE(ui.aboutUs->activeSelf());
  ui.menu->RateUsDialog();
  EXPECT_FALSE(ui.rateUs->activeSelf());
  EXPECT_TRUE(ui.aboutUs->activeSelf());
}

TEST_F(MenuTest, BackKeyAsksForTheExitAdOnlyAndLeavesEveryScreenAsItIs) {
  OpenMenu();
  // Each press starts from an empty request list and must yield exactly one request. The key is
  // released afterwards so that the next call counts as a new press.
  auto pressBack = [&] {
    ClearRequests();
    engine::Input::PressKey(engine::Key::Escape);
    rt.Frame(kFrame);
    engine::Input::ReleaseKey(engine::Key::Escape);
    EXPECT_EQ(adsRequests(), Strings{"show exit ad"});
  };
  pressBack();
  EXPECT_TRUE(ui.home->activeSelf());
  ui.menu->PlayGame();
  pressBack();
  EXPECT_TRUE(ui.modeSelection->activeSelf());
  ui.menu->ModeSelected(1);
  ui.menu->LevelSelected(0);
  pressBack();
  EXPECT_TRUE(ui.garage->activeSelf());
  // Held down, it asks once.
  engine::Input::PressKey(engine::Key::Escape);
  Frames(3);
  // The list was last cleared at the start of the third pressBack, so the count is that press's
  // request plus a single one for the three held frames.
  EXPECT_EQ(services.ads->Count("show exit ad"), 2);
}

TEST_F(MenuTest, MissingSceneReferencesAreNamedOnceAndDoNotStopTheMenu) {
  engine::LogCapture log;
  // This menu object has none of its references assigned, so every call below runs without any
  // widgets to drive.
  rt.AddScene("BareMenu",
              [](engine::Scene& s) { s.CreateObject("MainMenu")->AddComponent<MainMenu>(); });
  ASSERT_TRUE(rt.LoadSceneNow("BareMenu"));
  Frames(2);
  EXPECT_TRUE(log.Contains("MainMenu: scene reference 'levels' is not set"));
  auto* menu = rt.activeScene()->FindObjectOfType<MainMenu>();
  menu->PlayGame();
  menu->ModeSelected(2);
  menu->LevelSelected(3);
  menu->NextBike();
  menu->BuyVehicle();
  menu->BikeSelected();
  menu->Star_Rate_Work(4);
  Frames(2);
  EXPECT_EQ(SavedState::Read(SavedState::LevelSelected), 3);
  // NextBike moved the choice from bike 0 to bike 1 even with no bikes to show, and BikeSelected
  // then saved that index.
  EXPECT_EQ(SavedState::Read(SavedState::VehicleSelected), 1);
}

}  // namespace
