// MainMenu: the one controller of the main-menu scene.
//
// It owns every screen of the menu: the home screen, the mode selection, the two level grids
// with their locks and difficulty pages, the garage (browsing, buying and confirming a bike)
// and the loading screen that hands over to the gameplay scene. It also runs the daily reward,
// the rating prompt, the information dialogs and the outside links, and makes the menu's
// advertising and analytics requests. Everything but the saved state and `Levelselectionbool`
// is rebuilt each time the scene loads.
//
// Scene references are filled by the scene's builder. A missing one is reported once, by its
// field name, when the menu is created; the operations then leave that part of the menu alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/state/game_constants.h"

namespace engine {
class Animator;
class Button;
class Text;
class TweenPosition;
}  // namespace engine

class MainMenu : public engine::Component {
 public:
  // Values of the animator's "MMTransition" parameter, one per screen change.
  static constexpr const char* kTransitionParameter = "MMTransition";
  static constexpr int kDailyReward = 100;
  static constexpr float kNotEnoughCoinsSeconds = 3.5f;
  static constexpr float kLoadingScreenDelay = 1.0f;
  static constexpr float kRateSavedDelay = 1.0f;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> mainMenuObj;
  engine::Ref<engine::GameObject> levelSelectionObj;
  engine::Ref<engine::GameObject> levelSelectionObj1;
  engine::Ref<engine::GameObject> modeselectionObject;
  engine::Ref<engine::GameObject> dailyRewardPanel;
  engine::Ref<engine::GameObject> levels;
  engine::Ref<engine::GameObject> levels1;
  engine::Ref<engine::TweenPosition> levelsTween;
  int32_t levelsUnlocked = 0;
  int32_t levelsUnlocked1 = 0;
  std::vector<engine::Ref<engine::GameObject>> allLevels;
  engine::Ref<engine::Button> easyLevels;
  engine::Ref<engine::Button> mediumLevels;
  engine::Ref<engine::Button> hardLevels;
  engine::Ref<engine::Button> impossibleLevels;
  engine::Ref<engine::GameObject> vehicleSelectionObj;
  engine::Ref<engine::GameObject> loadingScreenObj;
  engine::Ref<engine::GameObject> rateUsDialogObj;
  engine::Ref<engine::GameObject> aboutUsDialogObj;
  engine::Ref<engine::GameObject> PreviousBikeButton;
  engine::Ref<engine::GameObject> NextBikeButton;
  engine::Ref<engine::GameObject> BuyButton;
  engine::Ref<engine::GameObject> BikeSelectButton;
  engine::Ref<engine::GameObject> msg;
  engine::Ref<engine::GameObject> bicycles;
  engine::Ref<engine::TweenPosition> bicyclesTweenPosition;
  engine::Ref<engine::GameObject> bicycleRiders;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Text> cointtext2;
  engine::Ref<engine::Text> buyText;
  bool vehicle01 = false;
  bool vehicle02 = false;
  bool vehicle03 = false;  // RR_KEPT
  int32_t levelVisible = 0;
  int32_t bikeVisible = 0;
  int32_t coins = 0;
  engine::Ref<engine::GameObject> enjoyingPanel;
  std::vector<engine::Ref<engine::GameObject>> star_Img;
  engine::Ref<engine::GameObject> thankuPanel;  // RR_KEPT
  engine::Ref<engine::GameObject> feedpanel;
  int32_t enjoyingPanelNo = 0;
  // Set by the level-complete dialog's next-level button: open straight on the level grid.
  static inline bool& Levelselectionbool = GameConstants::levelGridOnMenuOpen;
  engine::Ref<engine::GameObject> bikerider1;
  // One-shot latch: the gameplay scene is requested once however long the loading screen
  // stays up.
  bool shouldLoadScene = true;

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Rating, rewards, dialogs and links.
  void ClaimDailyReward();
  void Star_Rate_Work(int value);
  void RatingSTar();
  void NewRateUs();
  void RateUs();
  void notNowRating();
  void RateUsDialog();
  void AboutUsDialog();
  void PrivacyPolicy();
  void NewMoreApps();
  // Kept for old button bindings; the more-games button belongs to NewMoreApps.
  void MoreApps() {}

  // Mode and level selection.
  void PlayGame();
  void TweenLevels();
  void ModeSelected(int val);
  void back_mode();
  void Back();
  // The first grid's pages (LevelGrid): a difficulty tab shows its page, the arrows the page
  // before or after the one on show (`levelVisible`), when it holds levels.
  void LevelDifficultyButtonPressed(int difficultyLevel);
  void Left();
  void Right();
  void LevelSelected(int val);
  void BackToLevelSelection();

  // Garage.
  void NextBike();
  void PreviousBike();
  void BuyVehicle();
  void BikeSelected();
  void VehicleObjects();
  void BikeSelectionTween();

  // Timed sequences.
  engine::Sequence LoadTheScene();
  engine::Sequence BikeSelectedDelay();
  engine::Sequence MsgDisplayer();
  engine::Sequence SaveRatedLater();

 private:
  void ReportMissingReferences() const;
  void SetTransition(int value);
  void ShowCoins();
  void UnlockEntries(engine::GameObject* grid, int32_t unlockedCount);
  bool PageHoldsLevels(int page) const;
  void ShowLevelGridOfMode(int mode);
  void HideLevelGrids();
  void ShowDisplayBike(int index, bool shown);
  void RefreshOwnership();
  void BannerAndNoNative();
};
