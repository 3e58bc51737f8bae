/*
 * Sets the shared names and session values to their starting state, and keeps the played-levels
 * counter in range. Names of saved entries are copied from SavedState, so a key renamed there is
 * picked up here at the next Reset.
 */
#include "game/state/game_constants.h"

// This clears running state as well as names: a call in mid-session also loses the played-levels
// count, the transition flag and the timer values.
void GameConstants::Reset() {
  MainMenuScene = "MainMenu";
  GamePlayScene = "GamePlay";
  MapTag = "MapCanvas";
  RateUsCounter = SavedState::RateUsCounter.name;
  UserHasRatedBefore = "UserRated";
  PlayerTag = "Bike";
  LevelSelected = SavedState::LevelSelected.name;
  BunnyHop = "bunnyhop";
  BackFlip360 = "backflip360";
  BikeRiderTag = "Rider";
  Sound = SavedState::Sound.name;
  Music = SavedState::Music.name;
  MapCamera = "MapCamera";
  VehicleSelected = SavedState::VehicleSelected.name;
  LevelsUnlocked = SavedState::LevelsUnlocked.name;
  LevelsUnlocked1 = SavedState::LevelsUnlocked1.name;
  RateUs = "RateUs";
  RollingIn = "LevelCardRollingIn";
  RollingOut = "LevelCardRollingOut";
  NumberOfLevels = 10;
  Mode = "Mode";
  playedLevelsCounter = 0;
  PX = SavedState::PosX.name;
  PY = SavedState::PosY.name;
  PZ = SavedState::PosZ.name;
  EX = SavedState::EulerX.name;
  EY = SavedState::EulerY.name;
  EZ = SavedState::EulerZ.name;
  CheckpointCounter = SavedState::CheckPointNumber.name;
  Coins = SavedState::Coins.name;
  Vehicle01 = SavedState::Vehicle01.name;
  Vehicle02 = SavedState::Vehicle02.name;
  Vehicle03 = SavedState::Vehicle03.name;
  sceneTransition = false;
  levelGridOnMenuOpen = false;
  levelTime = 180.0f;
  adjustTimer = false;
  gameStartTime = 0;
  difference = std::chrono::nanoseconds{0};
}

void GameConstants::WrapPlayedLevels() {
  // Starts over rather than taking a remainder: 4 stays 4, while 5 and 7 both become 0.
  if (playedLevelsCounter > 4) playedLevelsCounter = 0;
}
