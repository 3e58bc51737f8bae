// Gameplay, in order: creation and start; checkpoints, the loading screen and the objective;
// every frame; driving input and the booster; stunts; completion and failure; pause, settings
// and the in-level level selection; revival and continue-from-checkpoint; wiring. The stunt
// judge, the revive offer and the endings have their own files; here they are forwarded to.

#include "game/level_play/gameplay.h"

#include "game/level_objects/cutscene_manager.h"

#include <algorithm>
#include <string>

#include "engine/anim/tween_position.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/fx/follow_camera.h"
#include "engine/fx/minimap_marker.h"
#include "engine/fx/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_helpers.h"
#include "game/ads/services.h"
#include "game/audio/sound_manager.h"
#include "game/bike/bike_camera.h"
#include "game/bike/bike_control.h"
#include "game/bike/bike_placement.h"
#include "game/front_end/level_grid.h"
#include "game/front_end/main_menu.h"
#include "game/level_play/bike_keyboard_control.h"
#include "game/state/control_hub.h"
#include "game/state/controls_guide.h"
#include "game/state/game_constants.h"
#include "game/state/key_remap.h"
#include "game/state/saved_state.h"

namespace {

using engine::GameObject;
using engine::IsShown;
using engine::SetActive;
using engine::SetInteractable;
using engine::SetText;
using engine::Time;

std::string WithLevel(const char* prefix, int level) {
  return prefix + std::to_string(level);
}

void LogDesignEvent(const std::string& name) {
  Services::analytics().LogDesignEvent(name);
}

AdsService& Ads() {
  return Services::ads();
}

}  // namespace

void Gameplay::ResetStatics() {
  LevelInPlay::ResetStatics();
  gameplayInstance.reset();
}

// ---------------------------------------------------------------------------------------------
// Creation and start

void Gameplay::OnCreate() {
  if (!AttemptOutcome::current) AttemptOutcome::current = &outcome;
  RespondToOutcome();
  ReportMissingReferences();
  PrepareLevelSelection();
  Time::SetTimeScale(1.0f);
  // A negative saved level would pass the regular-level test and index before the list.
  currentLevel =
      ownLevel >= 0 ? ownLevel : std::max(0, SavedState::Read(SavedState::LevelSelected));
  LogDesignEvent(WithLevel("LevelStarted_", currentLevel));
  coinsObj.coinCount = SavedState::Read(SavedState::Coins);
  ActivateLevel();
  PlaceRespawnPoint();
  FindInputAndHub();
  SetActive(BikeButtons, true);
  MapCanvas = scene()->FindWithTag(GameConstants::MapTag);
  SetActive(MapCanvas, IsRegularLevel());
  ActivateBike(SavedState::SavedBikeIndex(static_cast<int>(Bikes.size())));
}

void Gameplay::PrepareLevelSelection() {
  Dialogs::LevelSelection& selection = dialogs.levelSelection;
  // The easy page counts as the open one, so its button is off and the other three are on, as
  // after LevelDifficultyButtonPressed(0).
  SetInteractable(selection.easyLevels, false);
  SetInteractable(selection.mediumLevels, true);
  SetInteractable(selection.hardLevels, true);
  SetInteractable(selection.impossibleLevels, true);
  if (!selection.levels) return;
  for (engine::Transform* entry : selection.levels->transform()->children())
    selection.allLevels.push_back(entry->gameObject());
  // The grid slides in from the right each time the selection opens.
  selection.levelsTween = LevelGrid::AttachSlideIn(selection.levels);
}

void Gameplay::ActivateLevel() {
  if (IsRegularLevel()) {
    GameConstants::levelTime = levels[currentLevel].levelTime;
    // Sets every level object, not just the chosen one, so a level left switched on in the scene
    // goes off.
    for (size_t i = 0; i < levels.size(); ++i)
      SetActive(levels[i].levelObject, static_cast<int>(i) == currentLevel);
    ChooseSky();
    SetActive(coinsObj.CoinObject, false);
    SetActive(coinsObj.coinBar, false);
  } else {
    // currentLevel was clamped to 0 or more, so only numbers at or past the list's size arrive
    // here: with 20 levels, 20 and up.
    SetActive(coinsObj.CoinObject, true);
    SetActive(CutSceneButton, false);
  }
}

void Gameplay::ChooseSky() {
  // One of the first ten materials; a shorter list picks among what it has, an empty one
  // leaves the scene's sky as it is.
  const int choices = std::min(kSkyChoices, static_cast<int>(skyboxmaterial.size()));
  if (choices == 0) return;
  const engine::SkyMaterialPtr& sky = skyboxmaterial[engine::Random::Range(0, choices)];
  if (sky) engine::RenderSettings::Of(*scene()).skybox = sky;
}

void Gameplay::PlaceRespawnPoint() {
  if (!IsRegularLevel()) return;
  // A fresh attempt records the level's starting location; a resumed one restores the pose that
  // ResumeGameAfterWatchVideo stored before the reload.
  if (!loadFromCheckpoint) {
    engine::Transform* start = levels[currentLevel].startingLocation;
    if (start) SetTransform(start->position(), start->eulerAngles());
    return;
  }
  SkipIntroCutscene();
  // Normally the end of the intro makes this call. The intro has just been switched off, so the
  // resume has to start the riding itself.
  HideAllCheckPoints();
  SetTransform({SavedState::Read(SavedState::PosX), SavedState::Read(SavedState::PosY),
                SavedState::Read(SavedState::PosZ)},
               {SavedState::Read(SavedState::EulerX), SavedState::Read(SavedState::EulerY),
                SavedState::Read(SavedState::EulerZ)});
}

void Gameplay::SkipIntroCutscene() {
  // A resumed attempt goes straight back to riding: the intro never starts.
  auto* intro = scene()->FindObjectOfType<CutsceneManager>();
  if (!intro) return;
  SetActive(intro->cutsceneButton, false);
  intro->gameObject()->SetActive(false);
}

void Gameplay::FindInputAndHub() {
  keyControls = scene()->FindObjectOfType<BikeKeyboardControl>();
  hub = scene()->FindObjectOfType<controlHub>();
  // Left enabled, it would overwrite each frame the axes that Accelerate and Steer write.
  if (keyControls) keyControls->SetEnabled(false);
}

void Gameplay::ActivateBike(int vehicle) {
  // Only the empty list is handled here; otherwise the caller must pass an index within Bikes.
  Bike = Bikes.empty() ? nullptr : Bikes[static_cast<size_t>(vehicle)];
  SetActive(Bike, true);
  if (auto* follow = scene()->FindObjectOfType<engine::FollowCamera>(); follow && Bike)
    follow->SetTarget(Bike->transform());
  soundManager = scene()->FindObjectOfType<SoundManager>();
}

void Gameplay::Start() {
  if (GameObject* start = scene()->FindWithTag(kStartPositionTag)) {
    resetPosition = start->transform()->position();
    resetHeading = start->transform()->eulerAngles().y;
  }
  if (Level* level = CurrentLevel()) {
    if (Bike) {
      engine::Transform* bike = Bike->transform();
      if (loadFromCheckpoint && savedTransform) {
        // The snapshot names the spot and the course's way there; the bike stands on the road
        // under it, level and at rest, whatever pitch or roll an older snapshot carries.
        const float heading = savedTransform->eulerAngles().y;
        if (auto* control = Bike->GetComponent<BikeControl>())
          BikePlacement::PutOnCourse(*control, savedTransform->position(), heading);
        else
          bike->SetPositionAndRotation(savedTransform->position(),
                                       engine::QuatFromEuler(engine::Vec3(0.0f, heading, 0.0f)));
      } else if (!loadFromCheckpoint && level->startingLocation) {
        bike->SetPositionAndRotation(level->startingLocation->position(),
                                     level->startingLocation->rotation());
      }
    }
    level->ObjectiveText = kObjectiveSentence;
  } else {
    SetText(objectiveText, "");
  }
}

void Gameplay::OnDestroy() {
  // Pausing shows the big banner, and neither RestartClicked nor HomeClicked hides it, so it is
  // taken down as the scene goes.
  Ads().HideBigBanner();
}

bool Gameplay::IsRegularLevel() const {
  return currentLevel >= 0 && currentLevel < static_cast<int>(levels.size());
}

Gameplay::Level* Gameplay::CurrentLevel() {
  return IsRegularLevel() ? &levels[currentLevel] : nullptr;
}

engine::GameObject* Gameplay::CheckPointsOfLevel() const {
  return IsRegularLevel() ? levels[currentLevel].checkPoints : nullptr;
}

int Gameplay::StarsFor(int32_t centiseconds) const {
  if (!IsRegularLevel()) return 0;
  const Level& level = levels[currentLevel];
  return StarRating::Stars(centiseconds, level.levelTime, level.starTimes);
}

// ---------------------------------------------------------------------------------------------
// Checkpoints, loading screen and objective

void Gameplay::HideAllCheckPoints() {
  StartSequence(LoadingScreen(), "LoadingScreen");
  StartSequence(CameraZoom(), "CameraZoom");
  // On a resume riding starts here: the bike camera takes the follow view and its boost button
  // and bar start following the bike. After the intro the bike is first shown from its side
  // with the rider's hands off the bars, the engine-start shot, until "GO!" (HideObjectiveDialog).
  if (auto* camera = scene()->FindObjectOfType<BikeCamera>())
    loadFromCheckpoint ? camera->ResetTarget() : camera->TurnOnEngine();
  if (loadFromCheckpoint) {
    if (!IsRegularLevel()) return;
    // A negative saved index would hide every checkpoint and leave the level unwinnable.
    currentCheckPoint = std::max(0, SavedState::Read(SavedState::CheckPointNumber));
    HideCheckPointsExcept(currentCheckPoint, 0);
    return;
  }
  StartSequence(Objective(), "Objective");
  if (IsRegularLevel()) HideCheckPointsExcept(-1, 1);
}

void Gameplay::HideCheckPointsExcept(int keep, int from) {
  // Indexes the list directly, so callers must have checked IsRegularLevel.
  GameObject* checkPoints = levels[currentLevel].checkPoints;
  if (!checkPoints) return;
  const auto children = checkPoints->transform()->children();
  for (int i = from; i < static_cast<int>(children.size()); ++i) {
    if (i == keep) continue;
    GameObject* checkpoint = children[i]->gameObject();
    if (auto* marker = checkpoint->GetComponentInChildren<engine::MinimapMarker>(true))
      marker->Hide();
    checkpoint->SetActive(false);
  }
}

engine::Sequence Gameplay::LoadingScreen() {
  Ads().ShowBigBanner(BigBannerPosition::Left);
  SetActive(dialogs.loadingScreen, true);
  co_await engine::Wait(0.25f);
  SetActive(dialogs.loadingScreen, false);
  Ads().HideBigBanner();
}

engine::Sequence Gameplay::CameraZoom() {
  // Held weakly because the camera may be destroyed during the one-second wait.
  engine::Ref<engine::FollowCamera> follow = scene()->FindObjectOfType<engine::FollowCamera>();
  co_await engine::Wait(1.0f);
  if (follow) follow->height = kFollowCameraHeight;
}

engine::Sequence Gameplay::Objective() {
  co_await engine::Wait(0.5f);
  if (Level* level = CurrentLevel()) SetText(objectiveText, level->ObjectiveText);
  SetActive(dialogs.levelObjective, true);
  ShowControlsCard();
  OnTimeStart.Raise();
  Time::SetTimeScale(kDialogTimeScale);
}

void Gameplay::ShowControlsCard() {
  Dialogs::ControlsCard& c = dialogs.controlsCard;
  if (!c.card || SavedState::Read(SavedState::ControlsCardSeen) != 0) return;
  const ControlsGuide::Hand hand = ControlsGuide::HandOf(engine::Input::LastDevice());
  SetActive(c.keys, hand == ControlsGuide::Hand::Keys);
  SetActive(c.touch, hand == ControlsGuide::Hand::Touch);
  SetActive(c.gamepad, hand == ControlsGuide::Hand::Gamepad);
  SetActive(c.card, true);
}

void Gameplay::HideObjectiveDialog() {
  // The card has been read once the ride it came before starts.
  if (IsShown(dialogs.controlsCard.card)) SavedState::Write(SavedState::ControlsCardSeen, 1);
  SetActive(dialogs.controlsCard.card, false);
  SetActive(dialogs.levelObjective, false);
  Time::SetTimeScale(1.0f);
  startTimer = true;
  // The rider takes the bars and the view goes behind the bike: riding starts.
  if (auto* camera = scene()->FindObjectOfType<BikeCamera>()) camera->ResetTarget();
}

// ---------------------------------------------------------------------------------------------
// Every frame

void Gameplay::Update() {
  ShowSavedCoins();
  ReverseRule();
  WatchObjectiveAndCrash();
  RefillBooster();
  ShowMinimap();
  ShowButtonsByTimeScale();
  SetText(coinsObj.coinText, std::to_string(coinsObj.coinCount));
}

void Gameplay::ShowSavedCoins() {
  const std::string saved = std::to_string(SavedState::Read(SavedState::Coins));
  SetText(revival.coinCountText, saved);
  SetText(revival.coinlevelcomptext, saved);
}

void Gameplay::WatchObjectiveAndCrash() {
  Level* level = CurrentLevel();
  if (!level) return;
  CheckLevelObjectiveCompleted();
  if (level->objectiveCompleted) outcome.Complete();
  if (hub && hub->crashed && outcome.running()) {
    engine::Log::Info("level fail called");
    LevelFail(AttemptOutcome::Cause::HitHazard);
  }
}

void Gameplay::ShowMinimap() {
  // Only numbers past the level count hide it for good; a number equal to the count (the
  // first free-coins level) shows it like a regular level.
  if (currentLevel > static_cast<int>(levels.size())) {
    SetActive(MapCanvas, false);
    return;
  }
  SetActive(MapCanvas, !IsShown(dialogs.loadingScreen) && Time::timeScale() >= kMinimapTimeScale);
}

void Gameplay::ShowButtonsByTimeScale() {
  // Runs every frame, so the time scale has the last word: a SetDrivingButtonsActive call made
  // elsewhere holds only until the next Update.
  SetDrivingButtonsActive(Time::timeScale() >= kButtonsTimeScale);
}

void Gameplay::SetDrivingButtonsActive(bool active) {
  SetActive(BikeButtons, active);
  SetActive(StuntsButtons, active);
}

// ---------------------------------------------------------------------------------------------
// Driving input and booster

void Gameplay::Accelerate(float val) {
  StartSequence(AccelerateStep(val), "Accelerate");
}

engine::Sequence Gameplay::AccelerateStep(float val) {
  // Only forward throttle is divided; zero and negative values pass through unchanged.
  if (hub) hub->Vertical = val > 0.0f ? val / kThrottleDivisor : val;
  co_await engine::NextFrame();
}

void Gameplay::Brake(bool val) {
  if (hub) hub->rearBrakeOn = val;
  // Remembers the button itself, because ReverseRule clears rearBrakeOn on engaging reverse while
  // the button is still held.
  brakePressed = val;
}

void Gameplay::Steer(float val) {
  if (hub) hub->Horizontal = val;
}

void Gameplay::SpeedBooster() {
  if (BossterFiller && BossterFiller->fillAmount() >= kBoostThreshold)
    StartSequence(Boost(), "Boost");
}

engine::Sequence Gameplay::Boost() {
  // Keeps RefillBooster from topping up the bar while the loop below drains it.
  boosterPressed = true;
  if (hub) hub->Vertical = 1.0f;
  // Drains by game time, so a full bar lasts 1 / kBoostDrainPerSecond game seconds and a slowed
  // game stretches the boost. A bar that disappears ends the loop, and the throttle is still
  // released below.
  while (BossterFiller && BossterFiller->fillAmount() > 0.0f) {
    BossterFiller->SetFillAmount(BossterFiller->fillAmount() -
                                 kBoostDrainPerSecond * Time::deltaTime());
    co_await engine::NextFrame();
  }
  if (hub) hub->Vertical = 0.0f;
  boosterPressed = false;
}

void Gameplay::RefillBooster() {
  if (boosterPressed || !BossterFiller || BossterFiller->fillAmount() >= 1.0f) return;
  BossterFiller->SetFillAmount(BossterFiller->fillAmount() +
                               kBoostRefillPerSecond * Time::deltaTime());
}

void Gameplay::ReverseRule() {
  if (!hub) return;
  if (brakePressed) {
    // Nothing reports the bike's speed to the record, so it reads 0 and a held brake engages
    // reverse at once.
    if (hub->bikeSpeed == 0.0f) {
      hub->reverse = true;
      hub->rearBrakeOn = false;
    }
    // Written on every frame the brake is held, so it overrides a throttle value set in between.
    if (hub->reverse) hub->Vertical = kReverseThrottle;
  } else if (hub->reverse) {
    // Clearing the flag makes this branch run once per release; on later frames Vertical is left
    // to the throttle again.
    hub->reverse = false;
    hub->Vertical = 0.0f;
  }
}

// ---------------------------------------------------------------------------------------------
// Stunts

void Gameplay::DoAFlip360() {
  if (stuntJudge.Try(StuntJudge::Stunt::Flip360)) PlayVoiceOver();
}

void Gameplay::DoAFlip180() {
  if (stuntJudge.Try(StuntJudge::Stunt::Flip180)) PlayVoiceOver();
}

void Gameplay::DoABunnyHop() {
  if (stuntJudge.Try(StuntJudge::Stunt::BunnyHop)) PlayVoiceOver();
}

void Gameplay::PlayVoiceOver() {
  if (soundManager) soundManager->PlayVoiceOverSound();
}

// ---------------------------------------------------------------------------------------------
// Completion and failure

void Gameplay::CheckLevelObjectiveCompleted() {
  Level* level = CurrentLevel();
  if (!level || !level->checkPoints) return;
  // currentCheckPoint is the number of gates passed, so with 8 gates the objective is met at 8,
  // one past the last index. The flag is only ever raised here; the outcome guards against acting
  // on it twice.
  if (currentCheckPoint >= level->checkPoints->transform()->childCount())
    level->objectiveCompleted = true;
}

void Gameplay::RespondToOutcome() {
  outcome.Respond({.completed = [this] { levelEnding.BeginCompletion(); },
                   .failed = [this] { BeginFailure(); },
                   .reviveOffered = [this] { reviveOffer.Open(); }});
}

void Gameplay::LevelFail(AttemptOutcome::Cause cause) {
  outcome.Fail(cause);
}

void Gameplay::BeginFailure() {
  reviveOffer.Close();
  levelEnding.BeginFailure();
}

void Gameplay::reward_twoX() {
  SavedState::DoubleCoins();
}

void Gameplay::watch_video_for_twoX() {
  if (levelEnding.WatchVideoForDoubleCoins()) isRevival = false;
}

void Gameplay::RestartClicked() {
  Time::SetTimeScale(1.0f);
  SetActive(dialogs.loadingScreen, true);
  // The flag is static and survives the load; left raised, it would make the new scene restore the
  // stored checkpoint pose instead of starting the level over.
  loadFromCheckpoint = false;
  engine::SceneManager::LoadScene(GameConstants::GamePlayScene);
  LogDesignEvent(WithLevel("LevelRetry_", currentLevel));
}

void Gameplay::HomeClicked() {
  Time::SetTimeScale(1.0f);
  SetActive(dialogs.loadingScreen, true);
  loadFromCheckpoint = false;
  // The main menu opens on its home screen.
  MainMenu::Levelselectionbool = false;
  engine::SceneManager::LoadScene(GameConstants::MainMenuScene);
  Ads().ShowInterstitial(1);
}

void Gameplay::NextLEVELClicked() {
  Time::SetTimeScale(1.0f);
  // The main menu opens straight on the level grid of the last chosen mode.
  MainMenu::Levelselectionbool = true;
  SetActive(dialogs.loadingScreen, true);
  loadFromCheckpoint = false;
  engine::SceneManager::LoadScene(GameConstants::MainMenuScene);
}

// ---------------------------------------------------------------------------------------------
// Pause, settings and the in-level level selection

void Gameplay::PauseButtonPressed() {
  SetActive(dialogs.PauseMenu, true);
  SetDrivingButtonsActive(false);
  Time::SetTimeScale(kDialogTimeScale);
  LogDesignEvent(WithLevel("LevelPaused_", currentLevel));
  Ads().ShowInterstitial(3);
  // The small banner gives way to the big one during the pause; ResumeButtonPressed swaps them
  // back.
  Ads().HideBanner();
  Ads().ShowBigBanner(BigBannerPosition::Right);
}

void Gameplay::ResumeButtonPressed() {
  SetActive(dialogs.PauseMenu, false);
  // Pausing overwrote the time scale, so the right one is worked out from the attempt and the open
  // dialogs instead of being remembered.
  const float timeScale = TimeScaleOfTheMoment();
  SetDrivingButtonsActive(timeScale >= kButtonsTimeScale);
  Time::SetTimeScale(timeScale);
  Ads().HideBigBanner();
  Ads().ShowBanner();
}

float Gameplay::TimeScaleOfTheMoment() const {
  // Tested first because the attempt still counts as running while an offer is open; in the other
  // order a resume would set the frozen level moving behind the offer.
  if (outcome.reviveOfferOpen()) return 0.0f;
  if (outcome.running()) return IsShown(dialogs.levelObjective) ? kDialogTimeScale : 1.0f;
  if (IsShown(dialogs.levelComplete) || IsShown(dialogs.levelFailed)) return kDialogTimeScale;
  // Paused while the ending ran up to its dialog: let it run on to it.
  return kEndingTimeScale;
}

void Gameplay::SettingsClicked() {
  SetActive(dialogs.settings.Settings, true);
  ShowSetting(dialogs.settings.musicImage, SavedState::Read(SavedState::Music));
  ShowSetting(dialogs.settings.soundImage, SavedState::Read(SavedState::Sound));
  ShowSetting(dialogs.settings.ghostImage, SavedState::Read(SavedState::Ghost));
}

void Gameplay::HideSettings() {
  SetActive(dialogs.settings.Settings, false);
}

// The panel fills the screen: the pause menu's big banner would cover its last column.
// The remap panel needs the screen's whole height for thumb-sized keys: both banners make way
// while it is open.
void Gameplay::ShowKeyRemap() {
  SetActive(dialogs.keyRemap, true);
  Ads().HideBigBanner();
  Ads().HideBanner();
}

void Gameplay::HideKeyRemap() {
  SetActive(dialogs.keyRemap, false);
  Ads().ShowBanner();
  if (IsShown(dialogs.PauseMenu)) Ads().ShowBigBanner(BigBannerPosition::Right);
}

void Gameplay::toggleMusic() {
  ShowSetting(dialogs.settings.musicImage, SavedState::Toggle(SavedState::Music));
}

void Gameplay::toggleSound() {
  ShowSetting(dialogs.settings.soundImage, SavedState::Toggle(SavedState::Sound));
}

void Gameplay::ToggleGhost() {
  ShowSetting(dialogs.settings.ghostImage, SavedState::Toggle(SavedState::Ghost));
}

void Gameplay::ShowSetting(engine::Image* image, int stored) {
  // Only a stored 1 shows as on; any other value shows the OFF sprite.
  if (image) image->sprite = stored == 1 ? dialogs.settings.ON : dialogs.settings.OFF;
}

void Gameplay::NextLevelClicked() {
  Dialogs::LevelSelection& selection = dialogs.levelSelection;
  LevelGrid::Unlock(selection.levels, SavedState::Read(SavedState::LevelsUnlocked));
  SetActive(selection.levelSelectionObj, true);
  TweenLevels();
  GameConstants::WrapPlayedLevels();
  Time::SetTimeScale(1.0f);
}

void Gameplay::TweenLevels() {
  engine::TweenPosition* tween = dialogs.levelSelection.levelsTween;
  if (!tween) return;
  // Rewound first so that the slide plays in full on later openings too.
  tween->ResetToBeginning();
  tween->PlayForward();
}

void Gameplay::LevelDifficultyButtonPressed(int difficultyLevel) {
  if (difficultyLevel < 0 || difficultyLevel >= LevelGrid::kPages) return;
  Dialogs::LevelSelection& selection = dialogs.levelSelection;
  // The order here must match the page numbers, since the loop below compares positions with
  // difficultyLevel: 1 disables the medium button and enables the others.
  engine::Button* buttons[LevelGrid::kPages] = {selection.easyLevels, selection.mediumLevels,
                                                selection.hardLevels, selection.impossibleLevels};
  for (int d = 0; d < LevelGrid::kPages; ++d) SetInteractable(buttons[d], d != difficultyLevel);
  LevelGrid::ShowPage(selection.allLevels, LevelGrid::PageSizeOf(selection.levels),
                      difficultyLevel);
}

void Gameplay::LevelSelected(int val) {
  // The choice crosses the scene load as a saved value, which OnCreate reads back into
  // currentLevel.
  SavedState::Write(SavedState::LevelSelected, val);
  SetActive(dialogs.loadingScreen, true);
  loadFromCheckpoint = false;
  engine::SceneManager::LoadScene(GameConstants::GamePlayScene);
}

void Gameplay::BackToLevelComplete() {
  SetActive(dialogs.levelSelection.levelSelectionObj, false);
}

// ---------------------------------------------------------------------------------------------
// Revival and continue-from-checkpoint

void Gameplay::OnEnable() {
  // Registered while enabled: the level's objects and the driver find the level through this.
  gameplayInstance = this;
  Register();
  Ads().rewardedVideoCompleted.Add(this, &Gameplay::OnReviveButtonPressed);
  // The keys the player chose work while a level is played; the menus keep the plain keys.
  KeyRemap::Apply();
}

void Gameplay::OnDisable() {
  if (gameplayInstance.get() == this) gameplayInstance.reset();
  Unregister();
  Ads().rewardedVideoCompleted.Remove(this, &Gameplay::OnReviveButtonPressed);
  KeyRemap::Clear();
}

void Gameplay::ShowRevivePanel() {
  outcome.OfferRevive();
}

void Gameplay::watch_video_to_revive() {
  reviveOffer.WatchVideo();
  levelEnding.doubleCoinsRequested = false;
}

void Gameplay::OnReviveButtonPressed() {
  // The latest request says what the video was for; it counts only if its screen is still up.
  if (!reviveOffer.CreditVideo()) levelEnding.CreditVideo();
}

void Gameplay::ReviveRewarded() {
  reviveOffer.Revive();
}

void Gameplay::OnReviveCancel() {
  reviveOffer.End(AttemptOutcome::Cause::ReviveDeclined);
}

void Gameplay::ResumeGameAfterWatchVideo() {
  reviveOffer.ContinueFromCheckpoint();
}

// ---------------------------------------------------------------------------------------------
// Wiring

// Every rule guards its scene references, so a reference the scene forgot would only make a
// button or a dialog do nothing; naming it at creation tells whoever builds the scene which.
// `BossterFiller` is left out: the booster writes only the control record, which the bike does
// not read, so a scene may show the bike's own boost reserve instead and leave it unset.
void Gameplay::ReportMissingReferences() const {
  struct Field {
    const char* name;
    bool set;
  };
  const Dialogs::LevelSelection& selection = dialogs.levelSelection;
  const Dialogs::SettingsClass& settings = dialogs.settings;
  // Each row pairs a printed name with its test, and lists count as set when they are not empty. A
  // new scene reference is reported only if it gets a row here.
  const Field fields[] = {
      {"levels", !levels.empty()},
      {"Bikes", !Bikes.empty()},
      {"savedTransform", savedTransform != nullptr},
      {"skyboxmaterial", !skyboxmaterial.empty()},
      {"coinsObj.coinBar", coinsObj.coinBar != nullptr},
      {"coinsObj.coinText", coinsObj.coinText != nullptr},
      {"coinsObj.CoinObject", coinsObj.CoinObject != nullptr},
      {"dialogs.PauseMenu", dialogs.PauseMenu != nullptr},
      {"dialogs.levelComplete", dialogs.levelComplete != nullptr},
      {"dialogs.levelFailed", dialogs.levelFailed != nullptr},
      {"dialogs.loadingScreen", dialogs.loadingScreen != nullptr},
      {"dialogs.levelObjective", dialogs.levelObjective != nullptr},
      {"dialogs.levelSelection.levelSelectionObj", selection.levelSelectionObj != nullptr},
      {"dialogs.levelSelection.levels", selection.levels != nullptr},
      {"dialogs.levelSelection.easyLevels", selection.easyLevels != nullptr},
      {"dialogs.levelSelection.mediumLevels", selection.mediumLevels != nullptr},
      {"dialogs.levelSelection.hardLevels", selection.hardLevels != nullptr},
      {"dialogs.levelSelection.impossibleLevels", selection.impossibleLevels != nullptr},
      {"dialogs.settings.Settings", settings.Settings != nullptr},
      {"dialogs.settings.musicImage", settings.musicImage != nullptr},
      {"dialogs.settings.soundImage", settings.soundImage != nullptr},
      {"dialogs.settings.ghostImage", settings.ghostImage != nullptr},
      {"dialogs.settings.ON", settings.ON != nullptr},
      {"dialogs.settings.OFF", settings.OFF != nullptr},
      {"revival.revivePanel", revival.revivePanel != nullptr},
      {"revival.reviveBGPanel", revival.reviveBGPanel != nullptr},
      {"revival.moreCoinsBGPanel", revival.moreCoinsBGPanel != nullptr},
      {"revival.reviveTimerText", revival.reviveTimerText != nullptr},
      {"revival.coinCountText", revival.coinCountText != nullptr},
      {"revival.coinlevelcomptext", revival.coinlevelcomptext != nullptr},
      {"stunts.BunnyHop", stunts.BunnyHop != nullptr},
      {"BikeButtons", BikeButtons != nullptr},
      {"StuntsButtons", StuntsButtons != nullptr},
      {"CutSceneButton", CutSceneButton != nullptr},
      {"AppreciationTextObj", AppreciationTextObj != nullptr},
      {"objectiveText", objectiveText != nullptr},
      {"revive_bar", revive_bar != nullptr},
      {"bikeSound1", bikeSound1 != nullptr},
      {"bikeSound2", bikeSound2 != nullptr},
      {"bikeSound3", bikeSound3 != nullptr},
      {"bikeSound4", bikeSound4 != nullptr},
  };
  // Only warns; creation carries on with whatever is set.
  for (const Field& f : fields)
    if (!f.set)
      engine::Log::Warning(std::string("Gameplay: scene reference '") + f.name + "' is not set");
}
