/*
 * Plays out the end of an attempt in timed steps. BeginCompletion and BeginFailure each start two
 * sequences that run side by side: one slows the level down over a few frames, the other waits
 * half a second, then freezes the level and opens its dialog. Both set the same time scale, and
 * the freeze lies below the slow-down's floor, so the slow-down cannot undo it. The double-coins
 * video is a request flag that CreditVideo settles later.
 */
#include "game/level_play/level_ending.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/widget_helpers.h"
#include "game/ads/services.h"
#include "game/audio/sound_manager.h"
#include "game/level/attempt_outcome.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"

namespace {

using engine::SetActive;
using engine::Time;

std::string WithLevel(const char* prefix, int level) {
  return prefix + std::to_string(level);
}

}  // namespace

void LevelEnding::BeginCompletion() {
  Services::ads().LevelRidden();
  stage_.host.StartSequence(LevelComplete(), "LevelComplete");
  stage_.host.StartSequence(SlowDownTime(), "SlowDownTime");
  shouldCallCompleteOrFailed = false;
}

void LevelEnding::BeginFailure() {
  Services::ads().LevelRidden();
  SwitchOffBikeSounds();
  ++GameConstants::playedLevelsCounter;
  levelHasFailed = true;
  stage_.host.StartSequence(LevelFailed(), "LevelFailed");
  stage_.host.StartSequence(SlowDownTime(), "SlowDownTime");
  engine::Log::Info("Level Failed");
  shouldCallCompleteOrFailed = false;
  Services::analytics().LogDesignEvent(WithLevel("LevelFailed_", stage_.currentLevel));
}

void LevelEnding::SwitchOffBikeSounds() {
  // The stage holds the addresses of Gameplay's fields, so each object is looked up now, after the
  // scene has set it.
  for (engine::GameObject* const* sound : stage_.bikeSounds) SetActive(*sound, false);
}

engine::Sequence LevelEnding::LevelComplete() {
  SwitchOffBikeSounds();
  ++GameConstants::playedLevelsCounter;
  // Paid before the delay, while the unlock comes after it.
  if (stage_.ownLevel < 0) SavedState::Add(SavedState::Coins, kCompletionReward);
  co_await engine::Wait(kEndDialogDelay);
  UnlockNextLevel();
  engine::Log::Info("LEVEL Accomplished  ");
  stage_.loadFromCheckpoint = false;
  PlayMusic(3);
  Time::SetTimeScale(kDialogTimeScale);
  SetActive(stage_.levelComplete, true);
  stage_.setDrivingButtonsActive(false);
  Services::analytics().LogDesignEvent(WithLevel("LevelCompleted_", stage_.currentLevel));
  Services::ads().ShowInterstitial(2);
}

void LevelEnding::UnlockNextLevel() {
  if (stage_.ownLevel >= 0) return;
  // Only finishing the highest unlocked level of a group opens the next one; replays of
  // earlier levels pay the reward but unlock nothing.
  const int level = stage_.currentLevel;
  const bool firstGroup = level <= kLastLevelOfFirstGroup;
  const IntKey key = firstGroup ? SavedState::LevelsUnlocked : SavedState::LevelsUnlocked1;
  // Level 3 is position 4 in the first group, and level 9 is position 2 in the second. Finishing
  // level 3 therefore unlocks only while the stored count is 4, and raises it to 5.
  const int positionInGroup = firstGroup ? level + 1 : level - kLastLevelOfFirstGroup;
  if (positionInGroup != SavedState::Read(key)) return;
  engine::Log::Info(WithLevel("COMPLETEEEEEEEEEE ", level));
  SavedState::Add(key, 1);
}

// From 1 the scale goes to 0.75, 0.5 and 0.25, one step a frame, and stops because 0.25 is under
// the floor; one more step would reach 0. A scale already under the floor is left alone.
engine::Sequence LevelEnding::SlowDownTime() {
  while (Time::timeScale() > kSlowDownFloor) {
    Time::SetTimeScale(Time::timeScale() - kSlowDownStep);
    co_await engine::NextFrame();
  }
}

engine::Sequence LevelEnding::LevelFailed() {
  stage_.loadFromCheckpoint = false;
  co_await engine::Wait(kEndDialogDelay);
  PlayMusic(2);
  Time::SetTimeScale(kDialogTimeScale);
  engine::SetText(stage_.failReason, AttemptOutcome::CauseText(stage_.outcome.cause()));
  SetActive(stage_.levelFailed, true);
  stage_.setDrivingButtonsActive(false);
  Services::ads().ShowInterstitial(2);
}

void LevelEnding::PlayMusic(int id) {
  if (stage_.soundManager) stage_.soundManager->PlayMusic(id);
}

bool LevelEnding::WatchVideoForDoubleCoins() {
  // One doubling per completion: a second video would be watched for nothing.
  if (coinsDoubled) return false;
  Services::ads().ShowRewardedVideo();
  doubleCoinsRequested = true;
  return true;
}

void LevelEnding::CreditVideo() {
  if (!doubleCoinsRequested || stage_.outcome.state() != AttemptOutcome::State::Completed ||
      !engine::IsShown(stage_.levelComplete))
    return;
  // With the request cleared, a repeated completion changes nothing, and coinsDoubled turns down
  // later requests.
  doubleCoinsRequested = false;
  coinsDoubled = true;
  SavedState::DoubleCoins();
}
