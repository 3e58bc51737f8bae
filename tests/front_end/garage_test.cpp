// The garage: browsing the four bikes, buying with coins, confirming a bike and the one-shot
// load of the gameplay scene.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/front_end/main_menu.h"
#include "game/state/saved_state.h"
#include "menu_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class GarageTest : public MenuTest {
 protected:
  void OpenGarage(int coins) {
    SavedState::Write(SavedState::Coins, coins);
    OpenMenu();
    ui.menu->PlayGame();
    ui.menu->ModeSelected(1);
    ui.menu->LevelSelected(0);
    rt.Frame(kFrame);
  }
  void ShowBike(int index) {
    while (ui.menu->bikeVisible < index) ui.menu->NextBike();
    rt.Frame(kFrame);
  }
};

TEST_F(GarageTest, BrowsingShowsOneBikeWithItsPriceAndHidesTheArrowsAtTheEnds) {
  OpenGarage(0);
  EXPECT_EQ(ui.ShownBike(), 0);
  EXPECT_FALSE(ui.prevBike->activeSelf());
  EXPECT_TRUE(ui.nextBike->activeSelf());
  EXPECT_TRUE(ui.select->activeSelf());
  EXPECT_FALSE(ui.buy->activeSelf());
  EXPECT_FALSE(ui.priceText->gameObject()->activeSelf());

  const char* prices[] = {"", "2000 Coins", "4000 Coins", "6000 Coins"};
  for (int bike = 1; bike <= 3; ++bike) {
    ShowBike(bike);
    SCOPED_TRACE(bike);
    EXPECT_EQ(ui.ShownBike(), bike);
    EXPECT_TRUE(ui.buy->activeSelf());
    EXPECT_FALSE(ui.select->activeSelf());
    EXPECT_EQ(ui.priceText->text, prices[bike]);
    EXPECT_TRUE(ui.prevBike->activeSelf());
    EXPECT_EQ(ui.nextBike->activeSelf(), bike != 3);
  }
  // Past the last bike nothing moves, so no bike 4 can ever be selected.
  ui.menu->NextBike();
  EXPECT_EQ(ui.menu->bikeVisible, 3);
  ui.menu->PreviousBike();
  rt.Frame(kFrame);
  EXPECT_EQ(ui.ShownBike(), 2);
  ui.menu->PreviousBike();
  ui.menu->PreviousBike();
  ui.menu->PreviousBike();
  EXPECT_EQ(ui.menu->bikeVisible, 0);
  EXPECT_EQ(ui.ShownBike(), 0);
}

TEST_F(GarageTest, AnExactBalanceBuysAndOneCoinShortShowsTheMessageForThreeAndAHalfSeconds) {
  OpenGarage(2000);
  ShowBike(1);
  ui.menu->BuyVehicle();
  EXPECT_EQ(SavedState::Read(SavedState::Vehicle01), 1);
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 0);
  EXPECT_TRUE(ui.menu->vehicle01);
  rt.Frame(kFrame);
  EXPECT_EQ(ui.coinText->text, "0");
  EXPECT_TRUE(ui.select->activeSelf());
  EXPECT_FALSE(ui.buy->activeSelf());

  ShowBike(2);
  SavedState::Write(SavedState::Coins, 3999);  // what the menu shows is what it spends
  ui.menu->coins = 3999;
  ui.menu->BuyVehicle();
  EXPECT_EQ(SavedState::Read(SavedState::Vehicle02), 0);
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 3999);
  EXPECT_TRUE(ui.msg->activeSelf());
  Seconds(1.0);
  ui.menu->BuyVehicle();  // pressed again while it is up: the first press still times it
  Seconds(2.4);
  EXPECT_TRUE(ui.msg->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(ui.msg->activeSelf());
}

TEST_F(GarageTest, BuyingTheDearestBikeAndOwnershipFromSavedValues) {
  SavedState::Write(SavedState::Vehicle02, 5);  // any non-zero value counts as owned
  OpenGarage(10000);
  ShowBike(2);
  EXPECT_TRUE(ui.menu->vehicle02);
  EXPECT_TRUE(ui.select->activeSelf());
  EXPECT_FALSE(ui.buy->activeSelf());
  ui.menu->BuyVehicle();  // already owned: never charged again
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 10000);

  ShowBike(3);
  ui.menu->BuyVehicle();
  EXPECT_EQ(SavedState::Read(SavedState::Vehicle03), 1);
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 4000);
  rt.Frame(kFrame);
  EXPECT_EQ(ui.coinText->text, "4000");
  EXPECT_EQ(ui.coinText2->text, "4000");
  EXPECT_FALSE(ui.buy->activeSelf());
  EXPECT_FALSE(ui.priceText->gameObject()->activeSelf());
  EXPECT_TRUE(ui.select->activeSelf());
}

TEST_F(GarageTest, SelectingABikeSavesItShowsTheLoadingScreenASecondLaterAndLoadsOnce) {
  SavedState::Write(SavedState::Vehicle02, 1);
  OpenGarage(0);
  ShowBike(2);
  ClearRequests();
  ui.menu->BikeSelected();
  EXPECT_EQ(SavedState::Read(SavedState::VehicleSelected), 2);
  EXPECT_EQ(ui.transition(), 3);
  EXPECT_FALSE(ui.garage->activeSelf());
  EXPECT_FALSE(ui.bikes->activeSelf());
  EXPECT_FALSE(ui.riders->activeSelf());
  EXPECT_EQ(adsRequests(), (Strings{"show banner", "hide native ad 2"}));

  Seconds(0.95);
  EXPECT_FALSE(ui.loading->activeSelf());
  // Frames until the loading screen shows; the load is asked for two frames later (the
  // per-frame rule starts it, and it waits one frame) and replaces the menu then.
  int frames = 0;
  while (!ui.loading->activeSelf() && frames < 10) {
    rt.Frame(kFrame);
    ++frames;
  }
  ASSERT_TRUE(ui.loading->activeSelf());
  EXPECT_EQ(events().back(), "RobotSelectionclicked");
  EXPECT_EQ(services.ads->Count("show big banner left"), 1);
  rt.Frame(kFrame);
  EXPECT_EQ(SceneName(), "MainMenu");
  rt.Frame(kFrame);
  EXPECT_EQ(SceneName(), "GamePlay");
  EXPECT_EQ(services.ads->Count("show interstitial 5"), 1);
  EXPECT_EQ(services.ads->Count("hide big banner"), 1);  // the menu went with its scene
}

TEST_F(GarageTest, TheLoadLatchAsksForTheGameplaySceneOnceHoweverLongTheScreenStays) {
  // A build without the gameplay scene keeps the menu up, so the latch is what holds.
  engine::Runtime lone;
  lone.AddScene("MainMenu", [this](engine::Scene& s) { ui.Build(s); });
  ASSERT_TRUE(lone.LoadSceneNow(0));
  lone.Frame(kFrame);
  ui.menu->BikeSelected();
  lone.RunFrames(240, kFrame);
  EXPECT_TRUE(ui.loading->activeSelf());
  EXPECT_EQ(services.ads->Count("show interstitial 5"), 1);
  EXPECT_FALSE(ui.menu->shouldLoadScene);
}

}  // namespace
