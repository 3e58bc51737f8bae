#include "game/state/game_constants.h"

void GameConstants::Reset() {
  MainMenuScene = "MainMenu";
  GamePlayScene = "GamePlay";
  MapTag = "MapCanvas";
  RateUsCounter = "RateUsCounter";
  UserHasRatedBefore = "UserRated";
  PlayerTag = "Bike";
  LevelSelected = "LevelSelected";
  BunnyHop = "bunnyhop";
  BackFlip360 = "backflip360";
  BikeRiderTag = "Rider";
  Sound = "Sound";
  Music = "Music";
  MapCamera = "MapCamera";
  VehicleSelected = "VehicleSelected";
  LevelsUnlocked = "LevelsUnlocked";
  LevelsUnlocked1 = "LevelsUnlocked1";
  RateUs = "RateUs";
  RollingIn = "LevelCardRollingIn";
  RollingOut = "LevelCardRollingOut";
  NumberOfLevels = 10;
  Mode = "Mode";
  playedLevelsCounter = 0;
  PX = "PosX";
  PY = "PosY";
  PZ = "PosZ";
  EX = "EulerX";
  EY = "EulerY";
  EZ = "EulerZ";
  CheckpointCounter = "CheckPointNumber";
  Coins = "Coins";
  Vehicle01 = "Vehicle01";
  Vehicle02 = "Vehicle02";
  Vehicle03 = "Vehicle03";
  sceneTransition = false;
  levelGridOnMenuOpen = false;
  levelTime = 180.0f;
  adjustTimer = false;
  gameStartTime = 0;
  difference = std::chrono::nanoseconds{0};
}

void GameConstants::WrapPlayedLevels() {
  if (playedLevelsCounter > 4) playedLevelsCounter = 0;
}
