// Play, mode choice, the level grids with their difficulty pages and paging arrows, and the
// back buttons between these screens.
#include <gtest/gtest.h>

#include "engine/anim/tween_position.h"
#include "engine/ui/button.h"
#include "game/front_end/main_menu.h"
#include "game/state/saved_state.h"
#include "menu_fixture.h"

namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

// Both ends are included, so Range(20, 24) holds five numbers; a start above the end gives an
// empty list.
Ints Range(int from, int to) {
  Ints out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}

TEST_F(MenuTest, PlayOpensTheModeSelectionAndSlidesTheFirstGridIn) {
  OpenMenu();
  ClearRequests();
  ui.menu->PlayGame();
  EXPECT_TRUE(ui.modeSelection->activeSelf());
  EXPECT_FALSE(ui.home->activeSelf());
  EXPECT_EQ(ui.transition(), 1);
  EXPECT_EQ(events(), Strings{"PlayButtonClick"});
  EXPECT_EQ(adsRequests(), (Strings{"show interstitial 1", "show banner", "hide native ad 2"}));
  auto* tween = ui.menu->levelsTween.get();
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(tween->gameObject(), ui.grid1);
  // No frame has run since PlayGame, so the grid still sits at the start of its slide.
  EXPECT_FLOAT_EQ(ui.grid1->transform()->localPosition().x, 900.0f);
  ui.menu->ModeSelected(1);  // the grid moves while its screen is up
  Seconds(0.3);
  EXPECT_FLOAT_EQ(ui.grid1->transform()->localPosition().x, 0.0f);
}

TEST_F(MenuTest, ModeChoiceOpensItsGridAndAnyOtherValueActsAsTheSecondMode) {
  struct Case {
    int val, mode;
    const char* event;
  };
  // The last row passes 3 and expects 2 to be saved: the stored mode is the one acted on, not the
  // raw argument. Requests are cleared after PlayGame, so the lists below hold only what
  // ModeSelected asked for.
  for (Case c : {Case{1, 1, "mega_ramp_clicked"}, Case{2, 2, "impossible_stunt_clicked"},
                 Case{3, 2, "impossible_stunt_clicked"}}) {
    OpenMenu();
    ui.menu->PlayGame();
    ClearRequests();
    ui.menu->ModeSelected(c.val);
    SCOPED_TRACE(c.val);
    EXPECT_EQ(SavedState::Read(SavedState::modeno), c.mode);
    EXPECT_EQ(ui.grid1Screen->activeSelf(), c.mode == 1);
    EXPECT_EQ(ui.grid2Screen->activeSelf(), c.mode == 2);
    EXPECT_FALSE(ui.modeSelection->activeSelf());
    EXPECT_FALSE(ui.showcase->activeSelf());
    EXPECT_EQ(events(), Strings{c.event});
    EXPECT_EQ(adsRequests(), (Strings{"show banner", "hide native ad 2"}));
  }
}

TEST_F(MenuTest, BackButtonsBetweenHomeModesGridsAndGarage) {
  OpenMenu();
  ui.menu->Back();  // on the home screen: nothing
  EXPECT_TRUE(ui.home->activeSelf());
  ui.menu->PlayGame();
  ui.menu->Back();  // on the mode selection: nothing either
  EXPECT_TRUE(ui.modeSelection->activeSelf());
  EXPECT_EQ(ui.transition(), 1);

  ui.menu->back_mode();
  EXPECT_TRUE(ui.home->activeSelf());
  EXPECT_TRUE(ui.showcase->activeSelf());
  EXPECT_FALSE(ui.modeSelection->activeSelf());
  EXPECT_EQ(ui.transition(), 0);

  ui.menu->PlayGame();
  ui.menu->ModeSelected(2);
  ui.menu->Back();
  EXPECT_TRUE(ui.modeSelection->activeSelf());
  EXPECT_FALSE(ui.grid2Screen->activeSelf());
  // Going back from a grid leaves the transition at 0 although the mode selection is up, whereas
  // PlayGame brings up the same screen with 1. The number alone therefore doesn't tell which
  // screen is showing.
  EXPECT_EQ(ui.transition(), 0);

  // Mode 2, a level, then back from the garage: the second grid again.
  ui.menu->ModeSelected(2);
  // The level is passed straight to the menu, not through its entry's button, so no levels need to
  // be unlocked here.
  ui.menu->LevelSelected(9);
  ui.menu->NextBike();
  // A non-zero value is put in by hand so that the reset to 0 on the way back can be seen.
  ui.menu->levelVisible = 3;
  ui.menu->BackToLevelSelection();
  EXPECT_TRUE(ui.grid2Screen->activeSelf());
  EXPECT_FALSE(ui.grid1Screen->activeSelf());
  EXPECT_FALSE(ui.garage->activeSelf());
  EXPECT_FALSE(ui.bikes->activeSelf());
  EXPECT_FALSE(ui.riders->activeSelf());
  EXPECT_EQ(ui.transition(), 1);
  EXPECT_EQ(ui.menu->levelVisible, 0);
}

TEST_F(MenuTest, ChoosingALevelLogsItSavesItAndOpensTheGarageOnBikeZero) {
  // Saved before the menu opens so that entry 5 takes the click below. Without any unlocked levels
  // saved, even entry 1 refuses one, as LockedEntriesTakeNoClicks shows.
  SavedState::Write(SavedState::LevelsUnlocked, 8);
  OpenMenu();
  ui.menu->PlayGame();
  ui.menu->ModeSelected(1);
  ui.menu->LevelSelected(0);
  // Two bikes are browsed past first; otherwise bike zero would be showing anyway and the reset
  // made by choosing a level would go unproved.
  ui.menu->NextBike();
  ui.menu->NextBike();
  ui.menu->BackToLevelSelection();
  ClearRequests();
  // Through the entry's own button, as a player would.
  ASSERT_TRUE(MenuFixture::Entry(ui.grid1, 5)->GetComponent<engine::Button>()->Click(0));
  EXPECT_EQ(events(), Strings{"LevelClicked_5"});
  EXPECT_EQ(SavedState::Read(SavedState::LevelSelected), 5);
  EXPECT_EQ(ui.menu->bikeVisible, 0);
  EXPECT_EQ(ui.ShownBike(), 0);
  EXPECT_TRUE(ui.garage->activeSelf());
  EXPECT_TRUE(ui.bikes->activeSelf());
  EXPECT_TRUE(ui.riders->activeSelf());
  EXPECT_FALSE(ui.grid1Screen->activeSelf());
  EXPECT_EQ(ui.transition(), 2);
  EXPECT_EQ(adsRequests(), (Strings{"show banner", "hide native ad 2"}));
  // The bikes slide in again.
  EXPECT_TRUE(ui.menu->bicyclesTweenPosition->enabled());
  // Read before any frame runs, so this is where the slide starts, not where it ends.
  EXPECT_FLOAT_EQ(ui.bikes->transform()->localPosition().x, -10.0f);
}

TEST_F(MenuTest, LockedEntriesTakeNoClicks) {
  OpenMenu();
  ui.menu->PlayGame();
  ui.menu->ModeSelected(1);
  // Click returns false when the button refuses it, and the grid staying up shows that no level
  // was chosen.
  EXPECT_FALSE(MenuFixture::Entry(ui.grid1, 1)->GetComponent<engine::Button>()->Click(0));
  EXPECT_TRUE(ui.grid1Screen->activeSelf());
}

// The shown list covers only entries below 40; the test itself adds the later ones for a large
// grid.
struct PageCase {
  int gridSize;
  int difficulty;
  Ints shown;
};

class DifficultyPages : public MenuTest, public ::testing::WithParamInterface<PageCase> {};

// A difficulty d shows entries 10 * d to 10 * d + 9, cut off at the end of the grid: 25 entries at
// difficulty 2 give 20 to 24, and 8 entries at difficulty 1 give none. With 45 entries at
// difficulty 0, the expected list is 0 to 9 followed by 40, 41, 43 and 44, since 42 was hidden
// beforehand.
TEST_P(DifficultyPages, ShowTheirTenEntriesAndLeaveEntriesFromFortyOnAlone) {
  const PageCase& c = GetParam();
  ui.grid1Size = c.gridSize;
  OpenMenu();
  // Entries from 40 on keep whatever they showed: hide one to see that it stays hidden.
  bool large = c.gridSize > 42;
  if (large) MenuFixture::Entry(ui.grid1, 42)->SetActive(false);
  ui.menu->LevelDifficultyButtonPressed(c.difficulty);
  Ints expected = c.shown;
  if (large)
    for (int i = 40; i < c.gridSize; ++i)
      if (i != 42) expected.push_back(i);
  EXPECT_EQ(MenuFixture::ActiveEntries(ui.grid1), expected);
  engine::Button* buttons[] = {ui.easy, ui.medium, ui.hard, ui.impossible};
  // Only the chosen difficulty's button is disabled; the others stay pressable, even in the
  // eight-entry grid where their pages may be empty.
  for (int d = 0; d < 4; ++d) EXPECT_EQ(buttons[d]->interactable, d != c.difficulty) << d;
}

INSTANTIATE_TEST_SUITE_P(Grids, DifficultyPages,
                         ::testing::Values(PageCase{25, 2, Range(20, 24)},
                                           PageCase{45, 0, Range(0, 9)},
                                           PageCase{45, 3, Range(30, 39)}, PageCase{8, 1, {}}));

// Page 2 is chosen first, so a wrong fallback to another page would show. The values 4 and -1 lie
// just outside the valid range of 0 to 3.
TEST_F(MenuTest, AnUnknownDifficultyChangesNothing) {
  ui.grid1Size = 25;
  OpenMenu();
  ui.menu->LevelDifficultyButtonPressed(2);
  ui.menu->LevelDifficultyButtonPressed(4);
  ui.menu->LevelDifficultyButtonPressed(-1);
  EXPECT_EQ(MenuFixture::ActiveEntries(ui.grid1), Range(20, 24));
  EXPECT_TRUE(ui.easy->interactable);
  EXPECT_FALSE(ui.hard->interactable);
}

// The arrows turn the same pages as the tabs, whole, and only to a page that holds levels: no
// press leaves an entry out of reach.
TEST_F(MenuTest, PagingArrowsTurnWholePagesAndStopAtThePagesThatHoldLevels) {
  ui.grid1Size = 25;
  OpenMenu();
  ui.menu->Left();  // on the first page: nothing
  EXPECT_EQ(ui.menu->levelVisible, 0);
  // Until a page is turned, all 25 entries are active, and a refused press on the left arrow
  // doesn't cut them down to the first ten.
  EXPECT_EQ(MenuFixture::ActiveEntries(ui.grid1), Range(0, 24));
  ui.menu->Right();
  EXPECT_EQ(MenuFixture::ActiveEntries(ui.grid1), Range(10, 19));
  ui.menu->Right();
  ui.menu->Right();  // no fourth page holds a level
  // In tens, 25 entries fill pages 0, 1 and 2, so the third press to the right leaves the page at
  // 2.
  EXPECT_EQ(ui.menu->levelVisible, 2);
  EXPECT_EQ(MenuFixture::ActiveEntries(ui.grid1), Range(20, 24));
  EXPECT_FALSE(ui.hard->interactable) << "the tab of the page on show";
  ui.menu->Left();
  EXPECT_EQ(ui.menu->levelVisible, 1);
  EXPECT_EQ(MenuFixture::ActiveEntries(ui.grid1), Range(10, 19));
  ui.menu->BackToLevelSelection();
  // Returning resets the page and also applies it: the entries shown change from 10 to 19 to the
  // first ten.
  EXPECT_EQ(MenuFixture::ActiveEntries(ui.grid1), Range(0, 9)) << "back from the garage: page 1";
}

}  // namespace
