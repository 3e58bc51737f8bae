// GameConstants: names and run-time values shared by the three scenes.
//
// Static members only; they live for the whole process, so a value written in one scene is
// read by the next. Reset() restores the initial values (a new launch, or a test).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

class GameConstants {
 public:
  GameConstants() = delete;

  static inline std::string MainMenuScene = "MainMenu";
  static inline std::string GamePlayScene = "GamePlay";
  static inline std::string MapTag = "MapCanvas";
  static inline std::string RateUsCounter = "RateUsCounter";
  static inline std::string UserHasRatedBefore = "UserRated";
  static inline std::string PlayerTag = "Bike";
  static inline std::string LevelSelected = "LevelSelected";
  static inline std::string BunnyHop = "bunnyhop";
  static inline std::string BackFlip360 = "backflip360";
  static inline std::string BikeRiderTag = "Rider";
  static inline std::string Sound = "Sound";
  static inline std::string Music = "Music";
  static inline std::string MapCamera = "MapCamera";
  static inline std::string VehicleSelected = "VehicleSelected";
  static inline std::string LevelsUnlocked = "LevelsUnlocked";
  static inline std::string LevelsUnlocked1 = "LevelsUnlocked1";
  static inline std::string RateUs = "RateUs";
  static inline std::string RollingIn = "LevelCardRollingIn";
  static inline std::string RollingOut = "LevelCardRollingOut";
  static inline int32_t NumberOfLevels = 10;
  static inline std::string Mode = "Mode";
  static inline int32_t playedLevelsCounter = 0;
  static inline std::string PX = "PosX";
  static inline std::string PY = "PosY";
  static inline std::string PZ = "PosZ";
  static inline std::string EX = "EulerX";
  static inline std::string EY = "EulerY";
  static inline std::string EZ = "EulerZ";
  static inline std::string CheckpointCounter = "CheckPointNumber";
  static inline std::string Coins = "Coins";
  static inline std::string Vehicle01 = "Vehicle01";
  static inline std::string Vehicle02 = "Vehicle02";
  static inline std::string Vehicle03 = "Vehicle03";
  static inline bool sceneTransition = false;
  // The main menu opens straight on the level grid (after a level or a replay), not its home
  // screen; the menu names it `MainMenu::Levelselectionbool`.
  static inline bool levelGridOnMenuOpen = false;
  static inline float levelTime = 180.0f;
  static inline bool adjustTimer = false;
  static inline int64_t gameStartTime = 0;
  static inline std::chrono::nanoseconds difference{0};

  // The played-levels count runs 0..4: going back to a level list starts it over once past that.
  static void WrapPlayedLevels();

  // Puts every member back to its initial value.
  static void Reset();
};
