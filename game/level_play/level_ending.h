// LevelEnding: how an attempt ends, once its outcome says so. A completion of a shipped level
// pays the reward and unlocks the next level of the group when the finished one was the highest
// unlocked (a player's own level does neither); either way it shows
// the complete dialog, whose rewarded video doubles the coins once; a failure switches the bike's
// sounds off and shows the failed dialog with what ended the attempt. Either ending first slows
// the level down and then freezes it behind its dialog.
//
// It is a part of Gameplay, not a component of its own: it reads the scene's references through
// Gameplay's fields (which the scene sets after creation) and runs its steps as Gameplay's timed
// sequences.
#pragma once

#include <array>
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class Component;
class GameObject;
class Text;
}  // namespace engine

class AttemptOutcome;
class SoundManager;

class LevelEnding {
 public:
  // What the ending looks at and changes, each read when it is needed.
  struct Stage {
    engine::Component& host;
    const AttemptOutcome& outcome;
    const int& currentLevel;
    // A level the player made (its number, -1: a shipped level): it unlocks nothing and pays
    // no coins for finishing.
    const int& ownLevel;
    engine::GameObject* const& levelComplete;
    engine::GameObject* const& levelFailed;
    engine::Text* const& failReason;
    // The bike's engine sounds, switched off when the attempt ends.
    std::array<engine::GameObject* const*, 4> bikeSounds;
    const engine::Ref<SoundManager>& soundManager;
    bool& loadFromCheckpoint;
    std::function<void(bool)> setDrivingButtonsActive;
  };

  // Where the level stands behind a dialog: still, but not at zero.
  static constexpr float kDialogTimeScale = 0.00001f;
  static constexpr float kSlowDownStep = 0.25f;
  static constexpr float kSlowDownFloor = 0.26f;
  static constexpr float kEndDialogDelay = 0.5f;
  static constexpr int kCompletionReward = 100;
  // Level numbers up to this one belong to the first group ("LevelsUnlocked").
  static constexpr int kLastLevelOfFirstGroup = 7;

  explicit LevelEnding(Stage stage) : stage_(std::move(stage)) {}

  // The outcome's moments.
  void BeginCompletion();
  void BeginFailure();
  void SwitchOffBikeSounds();

  // The complete dialog's rewarded video, asked for (once per completion: false when the coins
  // are doubled already) and credited.
  bool WatchVideoForDoubleCoins();
  // A rewarded video completed: it doubles the coins when it was asked for from the complete
  // dialog still shown, once.
  void CreditVideo();

  bool levelHasFailed = false;
  bool shouldCallCompleteOrFailed = true;
  // A rewarded video was asked for from the level-complete dialog and has not completed.
  bool doubleCoinsRequested = false;
  bool coinsDoubled = false;

 private:
  engine::Sequence LevelComplete();
  engine::Sequence LevelFailed();
  engine::Sequence SlowDownTime();
  void UnlockNextLevel();
  void PlayMusic(int id);

  Stage stage_;
};
