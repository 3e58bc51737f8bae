/*
 * Runs the main menu, from the home screen through the choice of mode, level and bike to the
 * loading of the gameplay scene, together with coins, rating and dialogs. The button handlers swap
 * screens and save the choices (modeno, LevelSelected, VehicleSelected). Update redraws the coins
 * and the garage's buttons from the members each frame, so a handler need only change the state.
 * The last step is split: BikeSelectedDelay shows the loading screen and raises shouldLoadScene,
 * and Update then starts the load.
 */
#include "game/front_end/main_menu.h"

#include <algorithm>
#include <array>

#include "engine/anim/animator.h"
#include "engine/anim/tween_position.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_helpers.h"
#include "game/ads/services.h"
#include "game/bike/bike_table.h"
#include "game/front_end/bike_catalogue.h"
#include "game/front_end/level_grid.h"
#include "game/ads/outside_links.h"
#include "game/front_end/rating_prompt.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"

namespace {

using engine::IsShown;
using engine::SetActive;
using engine::SetInteractable;
using engine::SetText;

constexpr int kInterstitialPlayPressed = 1;
constexpr int kInterstitialGameplayRequested = 5;
constexpr int kNativePlacement = 2;
// With four bikes this is 3, where NextBike stops and its button hides.
constexpr int kLastBike = BikeTable::kCount - 1;

// Gives null for an unset parent or an index outside its children, so ShowDisplayBike copes with a
// scene that has fewer riders than bikes.
engine::GameObject* ChildOf(const engine::Ref<engine::GameObject>& node, int index) {
  if (!node || index < 0 || index >= node->transform()->childCount()) return nullptr;
  return node->transform()->GetChild(index)->gameObject();
}

}  // namespace

// ----- lifecycle -----

void MainMenu::OnCreate() {
  engine::Log::Info("SERVER TEST");
  ReportMissingReferences();
  // Leaves the tabs as LevelDifficultyButtonPressed(0) would: the page's own tab cannot be
  // pressed, the other three can.
  SetInteractable(easyLevels, false);
  SetInteractable(mediumLevels, true);
  SetInteractable(hardLevels, true);
  SetInteractable(impossibleLevels, true);

  // Entries are kept in child order, because paging works by their index. Clearing first keeps a
  // second call from listing them twice.
  allLevels.clear();
  if (levels) {
    for (engine::Transform* entry : levels->transform()->children())
      allLevels.emplace_back(entry->gameObject());
    // Only the first grid is counted; levels1 has no part in this number or in the paging below.
    GameConstants::NumberOfLevels = static_cast<int32_t>(allLevels.size());

    levelsTween = LevelGrid::AttachSlideIn(levels.get());
  }
  Services::ads().ShowBanner();
}

void MainMenu::OnEnable() {
  Services::ads().ShowBanner();
  Services::ads().HideNativeAd(kNativePlacement);
}

void MainMenu::Start() {
  GameConstants::sceneTransition = true;
  // Undoes a pause (time scale 0) that may be left over from a ride.
  engine::Time::SetTimeScale(1.0f);
  SavedState::Add(SavedState::RateUsCounter, 1);

  coins = SavedState::Read(SavedState::Coins);
  ShowCoins();

  levelsUnlocked = SavedState::Read(SavedState::LevelsUnlocked);
  // Keeps the saved count as it was read, not the minimum of 1 used for unlocking; the rating test
  // below works on this value.
  enjoyingPanelNo = levelsUnlocked;
  // The first level of each group is open from the start; a damaged save holding zero or less
  // would otherwise lock every level for good, with no way to unlock one.
  UnlockEntries(levels.get(), std::max(1, levelsUnlocked));
  levelsUnlocked1 = SavedState::Read(SavedState::LevelsUnlocked1);
  UnlockEntries(levels1.get(), std::max(1, levelsUnlocked1));

  GameConstants::WrapPlayedLevels();
  Services::analytics().LogDesignEvent("MainMenu");

  // When the flag is set, the menu skips the home screen and opens the grid of the mode saved by
  // ModeSelected.
  if (Levelselectionbool) {
    SetActive(modeselectionObject, false);
    ShowLevelGridOfMode(SavedState::Read(SavedState::modeno));
    SetActive(mainMenuObj, false);
    SetActive(bikerider1, false);
    // Coming back at a rating moment keeps the shortcut, so the rating prompt can open over the
    // grid; everyone else starts from the home screen next time.
    if (!RatingPrompt::IsRatingMoment(enjoyingPanelNo)) Levelselectionbool = false;
  }
  Services::ads().ShowBanner();
}

void MainMenu::Update() {
  VehicleObjects();
  // Both arrows follow from bikeVisible: bike 0 hides the previous button and bike 3 the next one.
  SetActive(PreviousBikeButton, bikeVisible != 0);
  SetActive(NextBikeButton, bikeVisible != kLastBike);
  ShowCoins();
  if (IsShown(loadingScreenObj) && shouldLoadScene) {
    StartSequence(LoadTheScene(), "LoadTheScene");
    // Cleared as soon as the load is started, or each further frame with the loading screen up
    // would start another.
    shouldLoadScene = false;
  }
  // The back key only offers the exit ad; screens are left with their on-screen buttons.
  if (engine::Input::BackKeyPressed()) Services::ads().ShowExitAd();
}

void MainMenu::OnDestroy() {
  // Takes down the big banner that BikeSelectedDelay put up, since nothing else in the menu hides
  // it.
  Services::ads().HideBigBanner();
}

// ----- rating, rewards, dialogs and links -----

void MainMenu::ClaimDailyReward() {
  // Pays on each call; the once-a-day rule is kept by DailyRewardSchedule, which locks the claim
  // button.
  coins = SavedState::SaturatingAdd(coins, kDailyReward);
  SavedState::Write(SavedState::Coins, coins);
  ShowCoins();
  SetActive(dailyRewardPanel, false);
}

void MainMenu::Star_Rate_Work(int value) {
  // All stars go dark first, so a lower second choice does not leave the higher ones lit. With
  // five images, a value of 3 then lights indices 0, 1 and 2.
  for (auto& star : star_Img) SetActive(star, false);
  // A value above the number of star images lights them all rather than reading past the end.
  int lit = std::clamp(value, 0, static_cast<int>(star_Img.size()));
  for (int i = 0; i < lit; ++i) SetActive(star_Img[static_cast<size_t>(i)], true);
  // A value above the threshold leaves Rate unwritten here, and RatingSTar writes it when it opens
  // the rating page. Lower values are recorded after a delay.
  if (value > RatingPrompt::kStoreRatingAbove) return;
  StartSequence(SaveRatedLater(), "SaveRatedLater");
}

engine::Sequence MainMenu::SaveRatedLater() {
  co_await engine::Wait(kRateSavedDelay);
  SavedState::Write(SavedState::Rate, 1);
}

void MainMenu::RatingSTar() {
  NewRateUs();
  SetActive(feedpanel, false);
  SavedState::Write(SavedState::Rate, 1);
}

void MainMenu::NewRateUs() {
  Services::ads().OpenRatingPage();
}

void MainMenu::RateUs() {
  Services::browser().OpenUrl(Services::ads().RatingAddress());
}

void MainMenu::notNowRating() {
  SetActive(enjoyingPanel, false);
  SetActive(feedpanel, false);
}

void MainMenu::RateUsDialog() {
  // One handler both opens and closes the dialog by inverting what is shown now.
  SetActive(rateUsDialogObj, !IsShown(rateUsDialogObj));
}

void MainMenu::AboutUsDialog() {
  SetActive(aboutUsDialogObj, !IsShown(aboutUsDialogObj));
}

void MainMenu::PrivacyPolicy() {
  // Said in the log too, for a player whose desktop has no browser to open it with.
  engine::Log::Info("Privacy notice: " + OutsideLinks::PrivacyNoticeFile().string());
  Services::browser().OpenUrl(OutsideLinks::PrivacyNoticeAddress());
}

void MainMenu::NewMoreApps() {
  Services::browser().OpenUrl(OutsideLinks::PublisherPage());
}

// ----- mode and level selection -----

void MainMenu::PlayGame() {
  TweenLevels();
  SetTransition(1);
  SetActive(modeselectionObject, true);
  SetActive(mainMenuObj, false);
  Services::analytics().LogDesignEvent("PlayButtonClick");
  Services::ads().ShowInterstitial(kInterstitialPlayPressed);
  BannerAndNoNative();
}

void MainMenu::TweenLevels() {
  // The tween is set only if OnCreate found a grid. It is rewound before playing so that the slide
  // runs from its start each time.
  if (!levelsTween) return;
  levelsTween->ResetToBeginning();
  levelsTween->PlayForward();
}

void MainMenu::ModeSelected(int val) {
  SetActive(bikerider1, false);
  SetActive(modeselectionObject, false);
  if (val == 1) {
    SavedState::Write(SavedState::modeno, 1);
    SetActive(levelSelectionObj, true);
    Services::analytics().LogDesignEvent("mega_ramp_clicked");
  } else {
    // Any value other than 1 is saved as 2, so this method writes only the two modes that
    // ShowLevelGridOfMode knows.
    SavedState::Write(SavedState::modeno, 2);
    SetActive(levelSelectionObj1, true);
    Services::analytics().LogDesignEvent("impossible_stunt_clicked");
  }
  BannerAndNoNative();
}

void MainMenu::back_mode() {
  SetActive(modeselectionObject, false);
  SetActive(mainMenuObj, true);
  SetActive(bikerider1, true);
  SetTransition(0);
  BannerAndNoNative();
}

void MainMenu::Back() {
  // With neither grid on show the call does nothing, so mode selection cannot open over some other
  // screen.
  if (!IsShown(levelSelectionObj) && !IsShown(levelSelectionObj1)) return;
  SetActive(modeselectionObject, true);
  SetTransition(0);
  HideLevelGrids();
}

void MainMenu::LevelDifficultyButtonPressed(int difficultyLevel) {
  // The position in this list is the page number: easy 0, medium 1, hard 2, impossible 3.
  const std::array<engine::Ref<engine::Button>*, LevelGrid::kPages> buttons{
      &easyLevels, &mediumLevels, &hardLevels, &impossibleLevels};
  // Refused before anything changes, so the tabs, the entries and levelVisible keep agreeing.
  if (difficultyLevel < 0 || difficultyLevel >= static_cast<int>(buttons.size())) return;
  for (int d = 0; d < static_cast<int>(buttons.size()); ++d)
    SetInteractable(*buttons[static_cast<size_t>(d)], d != difficultyLevel);
  std::vector<engine::GameObject*> entries;
  for (const auto& entry : allLevels) entries.push_back(entry.get());
  // With a page size of 10, page 1 shows the entries at indices 10 to 19.
  LevelGrid::ShowPage(entries, LevelGrid::PageSizeOf(levels.get()), difficultyLevel);
  levelVisible = difficultyLevel;
}

// The arrows turn whole pages, the same pages as the tabs, and only to a page that holds
// levels: stepping one entry at a time while a page shows several would hide levels one by one.
void MainMenu::Left() {
  if (levelVisible > 0) LevelDifficultyButtonPressed(levelVisible - 1);
}

void MainMenu::Right() {
  if (PageHoldsLevels(levelVisible + 1)) LevelDifficultyButtonPressed(levelVisible + 1);
}

bool MainMenu::PageHoldsLevels(int page) const {
  const int pageSize = LevelGrid::PageSizeOf(levels.get());
  // For example, 25 levels at 10 to a page fill three pages, so page 2 passes and page 3 does not.
  return page >= 0 && page < LevelGrid::PagesHolding(static_cast<int>(allLevels.size()), pageSize);
}

void MainMenu::LevelSelected(int val) {
  Services::analytics().LogDesignEvent("LevelClicked_" + std::to_string(val));
  // The bike on show is hidden before the index goes back to 0; the other way round, it would stay
  // visible beside the starter. The garage thus opens on bike 0 after every level choice.
  ShowDisplayBike(bikeVisible, false);
  bikeVisible = 0;
  ShowDisplayBike(bikeVisible, true);
  SavedState::Write(SavedState::LevelSelected, val);
  SetActive(vehicleSelectionObj, true);
  SetActive(bicycles, true);
  SetActive(bicycleRiders, true);
  BikeSelectionTween();
  SetTransition(2);
  HideLevelGrids();
  BannerAndNoNative();
}

void MainMenu::BackToLevelSelection() {
  // The mode is read from the save because the level choice hid both grids, which leaves nothing
  // on screen to tell which one was open.
  ShowLevelGridOfMode(SavedState::Read(SavedState::modeno));
  SetTransition(1);
  // Back on the first page, so the page on show and `levelVisible` agree.
  LevelDifficultyButtonPressed(0);
  SetActive(vehicleSelectionObj, false);
  SetActive(bicycles, false);
  SetActive(bicycleRiders, false);
  BannerAndNoNative();
}

engine::Sequence MainMenu::LoadTheScene() {
  // Waits a frame after the loading screen was seen to be shown, so that it can be drawn before
  // the scene change is requested.
  co_await engine::NextFrame();
  engine::SceneManager::LoadScene(GameConstants::GamePlayScene);
  Services::ads().ShowInterstitial(kInterstitialGameplayRequested);
}

// ----- garage -----

void MainMenu::VehicleObjects() {
  RefreshOwnership();
  // The starter has no price and is owned, so it gets only the select button. A bike for sale gets
  // the buy button and price until it is bought, then the select button.
  bool forSale = BikeCatalogue::PriceOf(bikeVisible).has_value();
  bool owned = BikeCatalogue::IsOwned(bikeVisible);
  SetActive(BikeSelectButton, owned);
  SetActive(BuyButton, forSale && !owned);
  if (buyText) {
    buyText->gameObject()->SetActive(forSale && !owned);
    if (forSale) buyText->text = BikeCatalogue::PriceText(bikeVisible);
  }
}

void MainMenu::NextBike() {
  // The next button is hidden on the last bike; stepping past it would select a bike that
  // does not exist.
  if (bikeVisible >= kLastBike) return;
  // The old bike must be hidden while bikeVisible still points at it.
  ShowDisplayBike(bikeVisible, false);
  ++bikeVisible;
  ShowDisplayBike(bikeVisible, true);
  BikeSelectionTween();
}

void MainMenu::PreviousBike() {
  if (bikeVisible <= 0) return;
  ShowDisplayBike(bikeVisible, false);
  --bikeVisible;
  ShowDisplayBike(bikeVisible, true);
  BikeSelectionTween();
}

void MainMenu::BikeSelectionTween() {
  if (!bicyclesTweenPosition) return;
  // Rewound before it is enabled, so each bike change replays the slide from the start.
  bicyclesTweenPosition->ResetToBeginning();
  bicyclesTweenPosition->SetEnabled(true);
}

void MainMenu::BuyVehicle() {
  std::optional<int32_t> price = BikeCatalogue::PriceOf(bikeVisible);
  std::optional<IntKey> key = BikeCatalogue::OwnershipKey(bikeVisible);
  // A bike already owned is never charged for again.
  if (price && key && !BikeCatalogue::IsOwned(bikeVisible)) {
    // The exact price is enough: 2000 coins buy a bike that costs 2000 and leave 0.
    if (coins < *price) {
      StartSequence(MsgDisplayer(), "MsgDisplayer");
    } else {
      // Ownership is written ahead of the payment, so at no point between the writes are the coins
      // gone without the bike.
      SavedState::Write(*key, 1);
      SavedState::Write(SavedState::Coins, coins - *price);
      // The member must follow the save, since the coin labels and the next price check read only
      // the member.
      coins -= *price;
    }
  }
  RefreshOwnership();
}

engine::Sequence MainMenu::MsgDisplayer() {
  SetActive(msg, true);
  co_await engine::Wait(kNotEnoughCoinsSeconds);
  SetActive(msg, false);
}

void MainMenu::BikeSelected() {
  // Ownership is settled earlier: VehicleObjects shows the select button only for an owned bike.
  SavedState::Write(SavedState::VehicleSelected, bikeVisible);
  SetTransition(3);
  SetActive(vehicleSelectionObj, false);
  SetActive(bicycles, false);
  SetActive(bicycleRiders, false);
  StartSequence(BikeSelectedDelay(), "BikeSelectedDelay");
  BannerAndNoNative();
}

engine::Sequence MainMenu::BikeSelectedDelay() {
  co_await engine::Wait(kLoadingScreenDelay);
  SetActive(loadingScreenObj, true);
  Services::ads().ShowBigBanner(BigBannerPosition::Left);
  // Raised only once the loading screen is active, since Update waits for both before it starts
  // the load.
  shouldLoadScene = true;
  Services::analytics().LogDesignEvent("RobotSelectionclicked");
}

// ----- helpers -----

void MainMenu::ReportMissingReferences() const {
  struct Field {
    const char* name;
    bool set;
  };
  // An unset reference is logged and the menu carries on. A new scene reference needs its own row
  // here to be reported.
  const Field fields[] = {
      {"animator", static_cast<bool>(animator)},
      {"mainMenuObj", static_cast<bool>(mainMenuObj)},
      {"levelSelectionObj", static_cast<bool>(levelSelectionObj)},
      {"levelSelectionObj1", static_cast<bool>(levelSelectionObj1)},
      {"modeselectionObject", static_cast<bool>(modeselectionObject)},
      {"levels", static_cast<bool>(levels)},
      {"levels1", static_cast<bool>(levels1)},
      {"vehicleSelectionObj", static_cast<bool>(vehicleSelectionObj)},
      {"loadingScreenObj", static_cast<bool>(loadingScreenObj)},
      {"bicycles", static_cast<bool>(bicycles)},
      {"bicycleRiders", static_cast<bool>(bicycleRiders)},
      {"coinText", static_cast<bool>(coinText)},
      {"cointtext2", static_cast<bool>(cointtext2)},
  };
  for (const Field& f : fields)
    if (!f.set)
      engine::Log::Warning(std::string("MainMenu: scene reference '") + f.name + "' is not set");
}

// The callers pass 0 when going back to the home screen or to mode selection, 1 for play and the
// return to the levels, 2 for the garage and 3 once a bike is chosen.
void MainMenu::SetTransition(int value) {
  if (animator) animator->SetInteger(kTransitionParameter, value);
}

void MainMenu::ShowCoins() {
  // Shows the member, which is read from the save only in Start. Code that changes the saved
  // balance while the menu is open must change the member too, or the next claim or purchase
  // overwrites it.
  std::string text = std::to_string(coins);
  SetText(coinText, text);
  SetText(cointtext2, text);
}

void MainMenu::UnlockEntries(engine::GameObject* grid, int32_t unlockedCount) {
  // LevelGrid does the unlocking; the callback only logs, once for each entry opened.
  LevelGrid::Unlock(grid, unlockedCount, [] { engine::Log::Info("Yahn lock ko false krha h "); });
}

void MainMenu::ShowLevelGridOfMode(int mode) {
  // Neither line hides the other grid, so callers rely on both being hidden beforehand.
  if (mode == 1) SetActive(levelSelectionObj, true);
  if (mode == 2) SetActive(levelSelectionObj1, true);
}

void MainMenu::HideLevelGrids() {
  SetActive(levelSelectionObj, false);
  SetActive(levelSelectionObj1, false);
}

void MainMenu::ShowDisplayBike(int index, bool shown) {
  // Bikes and riders are two parallel lists: the same index must mean the same bike in both.
  if (engine::GameObject* bike = ChildOf(bicycles, index)) bike->SetActive(shown);
  if (engine::GameObject* rider = ChildOf(bicycleRiders, index)) rider->SetActive(shown);
}

void MainMenu::RefreshOwnership() {
  // Bike 0 is always owned and needs no flag. The indices are written out, so a longer bike table
  // needs another field and line here.
  vehicle01 = BikeCatalogue::IsOwned(1);
  vehicle02 = BikeCatalogue::IsOwned(2);
  vehicle03 = BikeCatalogue::IsOwned(3);
}

void MainMenu::BannerAndNoNative() {
  Services::ads().ShowBanner();
  Services::ads().HideNativeAd(kNativePlacement);
}
