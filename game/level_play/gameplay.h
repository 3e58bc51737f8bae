// Gameplay: the controller of the gameplay scene and of one attempt at one level.
//
// At creation it reads the chosen level and bike from the saved state, activates them, places
// the respawn marker and prepares the checkpoints and dialogs; every frame it refreshes the coin
// texts, runs the reverse rule, watches the objective and the crash flag, refills the booster
// and shows the minimap and the driving buttons by the time scale. The driving, stunt, ending,
// pause, settings and level-selection operations are bound to the scene's widgets.
//
// How the attempt ends is kept by its `outcome`: every road to an ending goes through it, so an
// attempt ends once, and Gameplay runs the ending's steps when the outcome says it has ended.
// A rewarded video's completion is credited to what is on screen when it arrives: a revive
// while the revive offer it was asked for is open, double coins while the level-complete
// dialog it was asked from is shown, once; otherwise it changes nothing.
//
// Three of its parts have files of their own and are forwarded to: the stunt judge
// (StuntJudge), the revive offer and continue-from-checkpoint (ReviveOffer) and the endings
// (LevelEnding). What the level's objects need of it is its base, LevelInPlay, through which
// they find it while it is enabled.
//
// A level number below the size of `levels` is a regular level; any other is a free-coins
// level, which has no checkpoints, objective or completion. Saved values are not trusted to be
// in range: a bike index outside `Bikes` rides bike 0 and a negative level number plays level 0.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/fx/sky_material.h"
#include "game/level/level_in_play.h"
#include "game/level_play/level_ending.h"
#include "game/level_play/level_record.h"
#include "game/level_play/revive_offer.h"
#include "game/level_play/stunt_judge.h"

namespace engine {
class GameObject;
class Transform;
class Text;
class Image;
class Button;
class Sprite;
class TweenPosition;
}  // namespace engine

class controlHub;
class SoundManager;
class BikeKeyboardControl;

class Gameplay : public LevelInPlay {
 public:
  // One regular level of the scene.
  using Level = LevelRecord;

  struct Dialogs {
    struct LevelSelection {
      engine::GameObject* levelSelectionObj = nullptr;
      // The grid: each child is one level entry with a button; its second child is the lock.
      engine::GameObject* levels = nullptr;
      engine::TweenPosition* levelsTween = nullptr;
      std::vector<engine::GameObject*> allLevels;
      engine::Button* easyLevels = nullptr;
      engine::Button* mediumLevels = nullptr;
      engine::Button* hardLevels = nullptr;
      engine::Button* impossibleLevels = nullptr;
    };
    struct SettingsClass {
      engine::GameObject* Settings = nullptr;
      engine::Image* musicImage = nullptr;
      engine::Image* soundImage = nullptr;
      engine::Image* ghostImage = nullptr;
      std::shared_ptr<const engine::Sprite> ON;
      std::shared_ptr<const engine::Sprite> OFF;
    };

    engine::GameObject* PauseMenu = nullptr;
    engine::GameObject* levelComplete = nullptr;
    engine::GameObject* levelFailed = nullptr;
    // The failed dialog's line saying what ended the attempt.
    engine::Text* failReason = nullptr;
    engine::GameObject* loadingScreen = nullptr;
    engine::GameObject* levelObjective = nullptr;
    // The controls card on the objective dialog before a first ride: one page for each hand
    // (keys, touch, gamepad), of which the one of the device last used shows.
    struct ControlsCard {
      engine::GameObject* card = nullptr;
      engine::GameObject* keys = nullptr;
      engine::GameObject* touch = nullptr;
      engine::GameObject* gamepad = nullptr;
    } controlsCard;
    // The Settings panel's page where the ride's keys are chosen.
    engine::GameObject* keyRemap = nullptr;
    LevelSelection levelSelection;
    SettingsClass settings;
  };

  // The revive offer's panel.
  using Revival = ReviveOffer::Panel;

  struct Stunts {
    engine::GameObject* Flip180 = nullptr;
    engine::GameObject* BunnyHop = nullptr;
  };

  struct BikeSound {
    engine::GameObject* bike_sound1 = nullptr;  // RR_KEPT
    engine::GameObject* bike_sound2 = nullptr;  // RR_KEPT
    engine::GameObject* bike_sound3 = nullptr;  // RR_KEPT
    engine::GameObject* bike_sound4 = nullptr;  // RR_KEPT
  };

  // Tuning of the driving input and booster.
  static constexpr float kThrottleDivisor = 1.112f;
  static constexpr float kReverseThrottle = 0.8992806f;
  static constexpr float kBoostThreshold = 0.95f;
  static constexpr float kBoostDrainPerSecond = 0.25f;
  static constexpr float kBoostRefillPerSecond = 0.02f;
  // Time scales of the level's modes.
  static constexpr float kDialogTimeScale = LevelEnding::kDialogTimeScale;
  static constexpr float kMinimapTimeScale = 0.99f;
  static constexpr float kButtonsTimeScale = 0.5f;
  // Where the slow-down leaves a level that ended at full speed.
  static constexpr float kEndingTimeScale = 0.25f;
  // Level numbers up to this one belong to the first group ("LevelsUnlocked").
  static constexpr int kLastLevelOfFirstGroup = LevelEnding::kLastLevelOfFirstGroup;
  // The scene's names the builder shares.
  static constexpr float kFollowCameraHeight = LevelRecord::kFollowCameraHeight;
  static constexpr int kSkyChoices = LevelRecord::kSkyChoices;
  static constexpr const char* kStartPositionTag = LevelRecord::kStartPositionTag;
  static constexpr const char* kObjectiveSentence =
      "Ride your bike and make it to the finish point!";

  // Statics that outlive the scene. The instance is the enabled controller, registered in
  // OnEnable and cleared in OnDisable (as `LevelInPlay::Current()` is).
  static inline engine::Ref<Gameplay> gameplayInstance;
  // Back to the launch state (between tests): the level's statics and the instance.
  static void ResetStatics();

  // Set in the scene.
  std::vector<Level> levels;
  std::vector<engine::SkyMaterialPtr> skyboxmaterial;
  Dialogs dialogs;
  Revival revival;
  Stunts stunts;
  BikeSound bikeSound;  // RR_KEPT
  engine::GameObject* BikeButtons = nullptr;
  engine::GameObject* StuntsButtons = nullptr;
  engine::GameObject* CutSceneButton = nullptr;
  engine::GameObject* AppreciationTextObj = nullptr;
  engine::Image* BossterFiller = nullptr;
  engine::Text* objectiveText = nullptr;
  engine::Image* revive_bar = nullptr;
  engine::GameObject* bikeSound1 = nullptr;
  engine::GameObject* bikeSound2 = nullptr;
  engine::GameObject* bikeSound3 = nullptr;
  engine::GameObject* bikeSound4 = nullptr;
  // Declared for the scene; no rule of the level reads them.
  engine::GameObject* mainCamera = nullptr;
  engine::GameObject* playerAnimator = nullptr;    // RR_KEPT
  engine::GameObject* no_REvival_video = nullptr;  // RR_KEPT
  std::vector<std::string> levelIntroductorySentences{"Hey Rider! ", "Hey Champ! ", "Hey Buddy! ",
                                                      "Hey! "};

  // A level the player made, by its number, played instead of the saved shipped choice; -1: none.
  // It unlocks no shipped level and pays no coins for finishing.
  int ownLevel = -1;

  // Set by the code.
  engine::Ref<controlHub> hub;
  engine::Ref<BikeKeyboardControl> keyControls;
  engine::GameObject* MapCanvas = nullptr;
  engine::Ref<SoundManager> soundManager;
  bool startTimer = false;
  // The judge of tricks and its counts.
  StuntJudge stuntJudge{{*this, Bike, hub, AppreciationTextObj, stunts.BunnyHop}};
  int& Flip360Count = stuntJudge.Flip360Count;
  int& Flip180Count = stuntJudge.Flip180Count;
  int& BunnyHopCount = stuntJudge.BunnyHopCount;
  bool boosterPressed = false;
  bool brakePressed = false;
  // The revive offer and continue-from-checkpoint.
  ReviveOffer reviveOffer{{*this, revival, revive_bar, outcome, Bike, savedTransform,
                           currentCheckPoint, dialogs.levelFailed, dialogs.loadingScreen,
                           loadFromCheckpoint}};
  bool& isRevival = reviveOffer.isRevival;
  // The endings: complete, fail, unlock, slow-down and double coins.
  LevelEnding levelEnding{{*this,
                           outcome,
                           currentLevel,
                           ownLevel,
                           dialogs.levelComplete,
                           dialogs.levelFailed,
                           dialogs.failReason,
                           {&bikeSound1, &bikeSound2, &bikeSound3, &bikeSound4},
                           soundManager,
                           loadFromCheckpoint,
                           [this](bool active) { SetDrivingButtonsActive(active); }}};
  bool& levelHasFailed = levelEnding.levelHasFailed;
  bool& shouldCallCompleteOrFailed = levelEnding.shouldCallCompleteOrFailed;
  float LevelTimer = 0.0f;     // RR_KEPT
  float temp = 0.0f;           // RR_KEPT
  int levelToPlay = 0;         // RR_KEPT
  bool racePressed = false;    // RR_KEPT
  bool revive_bolean = false;  // RR_KEPT
  bool shouldCall = true;      // RR_KEPT

  // Lifecycle.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Set-up and objective.
  void HideAllCheckPoints() override;
  void HideObjectiveDialog();
  bool IsRegularLevel() const override;
  engine::GameObject* CheckPointsOfLevel() const override;
  int StarsFor(int32_t centiseconds) const override;

  // Driving input and booster.
  void Accelerate(float val);
  void Brake(bool val);
  void Steer(float val) override;
  void SpeedBooster();

  // Stunts.
  void DoAFlip360() override;
  void DoAFlip180();
  void DoABunnyHop();

  // Completion and failure.
  void CheckLevelObjectiveCompleted();
  void LevelFail(AttemptOutcome::Cause cause);
  void reward_twoX();
  void watch_video_for_twoX();
  void RestartClicked();
  void HomeClicked();
  void NextLEVELClicked();

  // Pause, settings and the in-level level selection.
  void PauseButtonPressed();
  void ResumeButtonPressed();
  void SettingsClicked();
  void HideSettings();
  void ShowKeyRemap();
  void HideKeyRemap();
  void toggleMusic();
  void toggleSound();
  // Whether later attempts show the ghost of the level's best ride.
  void ToggleGhost();
  void NextLevelClicked();
  void TweenLevels();
  void LevelDifficultyButtonPressed(int difficultyLevel);
  void LevelSelected(int val);
  void BackToLevelComplete();

  // Revival and continue-from-checkpoint.
  void ShowRevivePanel();
  void watch_video_to_revive();
  // The handler of the rewarded-video completion, subscribed while the controller is active.
  void OnReviveButtonPressed();
  void ReviveRewarded();
  // The player turned the revive offer down.
  void OnReviveCancel();
  void ResumeGameAfterWatchVideo();

 private:
  // Creation steps.
  void ReportMissingReferences() const;
  void PrepareLevelSelection();
  void ActivateLevel();
  void PlaceRespawnPoint();
  void SkipIntroCutscene();
  void FindInputAndHub();
  void ActivateBike(int vehicle);
  void ChooseSky();
  void ShowControlsCard();
  void HideCheckPointsExcept(int keep, int from);

  // Per-frame rules.
  void ShowSavedCoins();
  void ReverseRule();
  void WatchObjectiveAndCrash();
  void RefillBooster();
  void ShowMinimap();
  void ShowButtonsByTimeScale();

  // Timed sequences.
  engine::Sequence LoadingScreen();
  engine::Sequence CameraZoom();
  engine::Sequence Objective();
  engine::Sequence AccelerateStep(float val);
  engine::Sequence Boost();

  // What the outcome's moments do.
  void RespondToOutcome();
  void BeginFailure();
  // The time scale the level stands at when nothing pauses it: frozen behind the revive offer
  // and the end dialogs, slow while an ending runs up to its dialog, and 1 in play.
  float TimeScaleOfTheMoment() const;

  void SetDrivingButtonsActive(bool active);
  void ShowSetting(engine::Image* image, int stored);
  void PlayVoiceOver();
  Level* CurrentLevel();
};
