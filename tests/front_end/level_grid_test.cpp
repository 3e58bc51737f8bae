// The level grid's own rules: its page size from the levels it holds, the pages it offers, and
// that every entry stays on a page that can be reached.
#include "game/front_end/level_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "game/process_state.h"

namespace {

TEST(LevelGridTest, PageSizeKeepsEveryLevelOnAPageThatATabReaches) {
  // Levels that fit on one screen make one page of exactly their count, so 9 entries at 10 per
  // screen give 9. Otherwise they are spread over near-equal pages: 9 at 8 give 5, so 5 and 4.
  // With 45 at 10, five pages would be needed but there are four tabs, so the size grows to 12,
  // more than a screen.
  struct Case {
    int entries, perScreen, size;
  } cases[] = {{8, 8, 8}, {9, 10, 9}, {9, 8, 5}, {20, 8, 7}, {40, 10, 10}, {45, 10, 12}, {1, 8, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(LevelGrid::PageSizeFor(c.entries, c.perScreen), c.size) << c.entries;
  // For each count from 1 to 60 the offered pages times the size must cover the count, or the last
  // entries would sit on no page.
  for (int entries = 1; entries <= 60; ++entries) {
    const int size = LevelGrid::PageSizeFor(entries, 8);
    EXPECT_GE(size * LevelGrid::PagesHolding(entries, size), entries) << entries;
  }
}

class LevelGridSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProcessState(); }

  // A grid of `entries` level entries (a button and a lock each), its four tabs and arrows.
  void Load(int entries, int perScreen) {
    rt.AddScene("Grid", [=, this](engine::Scene& scene) {
      engine::GameObject* g = scene.CreateObject("Levels");
      grid = g->AddComponent<LevelGrid>();
      grid->pageSize = LevelGrid::PageSizeFor(entries, perScreen);
      for (int i = 0; i < entries; ++i) {
        engine::GameObject* entry = scene.CreateObject("Level" + std::to_string(i), g->transform());
        entry->AddComponent<engine::Button>()->interactable = false;
        // Label must come before Lock: the unlock test reaches the lock as child 1.
        scene.CreateObject("Label", entry->transform());
        scene.CreateObject("Lock", entry->transform());
      }
      for (int p = 0; p < LevelGrid::kPages; ++p)
        grid->pageTabs.emplace_back(scene.CreateObject("Tab" + std::to_string(p)));
      grid->previousPage = scene.CreateObject("Left");
      grid->nextPage = scene.CreateObject("Right");
    });
    ASSERT_TRUE(rt.LoadSceneNow("Grid"));
    rt.Frame(1.0 / 60.0);
  }
  // One character for each tab, T shown or - hidden, then the two arrows, with a dot for a hidden
  // one. "TTT- .>" means three tabs, no left arrow and a right arrow.
  std::string Offered() {
    std::string out;
    for (auto& tab : grid->pageTabs) out += tab->activeSelf() ? "T" : "-";
    out += grid->previousPage->activeSelf() ? " <" : " .";
    out += grid->nextPage->activeSelf() ? ">" : ".";
    return out;
  }
  std::vector<engine::GameObject*> Entries() {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* t : grid->transform()->children()) out.push_back(t->gameObject());
    return out;
  }

  engine::Runtime rt;
  LevelGrid* grid = nullptr;
};

TEST_F(LevelGridSceneTest, OneScreenOfLevelsOffersNoPagesAndShowsThemAll) {
  Load(8, 8);
  EXPECT_EQ(grid->pageCount(), 1);
  EXPECT_EQ(Offered(), "---- ..");
  for (engine::GameObject* entry : Entries()) EXPECT_TRUE(entry->activeSelf());
}

TEST_F(LevelGridSceneTest, OffersOnlyThePagesThatHoldLevels) {
  Load(20, 8);  // three pages of seven, six
  EXPECT_EQ(grid->pageCount(), 3);
  EXPECT_EQ(Offered(), "TTT- .>") << "opens on the first page";
  // Entry 6 ends the first page of seven and entry 7 starts the second.
  EXPECT_TRUE(Entries()[6]->activeSelf());
  EXPECT_FALSE(Entries()[7]->activeSelf());
  // ShowPage is static and gets only the entries, yet the grid's page, tabs and arrows must agree
  // with it once a frame has run.
  LevelGrid::ShowPage(Entries(), grid->pageSize, 2);
  rt.Frame(1.0 / 60.0);
  EXPECT_EQ(grid->page(), 2);
  EXPECT_EQ(Offered(), "TTT- <.");
  // Page 2 starts at 2 * 7 = 14, so 13 is hidden and the last entry, 19, shows.
  EXPECT_TRUE(Entries()[19]->activeSelf());
  EXPECT_FALSE(Entries()[13]->activeSelf());
}

TEST_F(LevelGridSceneTest, UnlockOpensTheFirstEntriesAndKeepsTheRestShut) {
  Load(5, 8);
  int opened = 0;
  // The callback has run once for each opened entry by the time Unlock returns, without a click.
  LevelGrid::Unlock(grid->gameObject(), 2, [&opened] { ++opened; });
  EXPECT_EQ(opened, 2);
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* entry = Entries()[static_cast<size_t>(i)];
    EXPECT_EQ(entry->GetComponent<engine::Button>()->interactable, i < 2) << i;
    EXPECT_EQ(entry->transform()->GetChild(1)->gameObject()->activeSelf(), i >= 2) << i;
  }
}

}  // namespace
