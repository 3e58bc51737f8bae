// GameConstants: names and run-time values shared by the three scenes. The names of saved keys
// it keeps are taken from SavedState's key constants, the one place that names keys.
//
// Static members only; they live for the whole process, so a value written in one scene is
// read by the next. Reset() restores the initial values (a new launch, or a test).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "game/state/saved_state.h"

class GameConstants {
 public:
  GameConstants() = delete;

  static inline std::string MainMenuScene = "MainMenu";
  static inline std::string GamePlayScene = "GamePlay";
  static inline std::string MapTag = "MapCanvas";
  static inline std::string RateUsCounter = SavedState::RateUsCounter.name;
  static inline std::string UserHasRatedBefore = "UserRated";
  static inline std::string PlayerTag = "Bike";
  static inline std::string LevelSelected = SavedState::LevelSelected.name;
  static inline std::string BunnyHop = "bunnyhop";
  static inline std::string BackFlip360 = "backflip360";  // RR_KEPT
  static inline std::string BikeRiderTag = "Rider";
  static inline std::string Sound = SavedState::Sound.name;
  static inline std::string Music = SavedState::Music.name;
  static inline std::string MapCamera = "MapCamera";
  static inline std::string VehicleSelected = SavedState::VehicleSelected.name;
  static inline std::string LevelsUnlocked = SavedState::LevelsUnlocked.name;
  static inline std::string LevelsUnlocked1 = SavedState::LevelsUnlocked1.name;
  static inline std::string RateUs = "RateUs";
  static inline std::string RollingIn = "LevelCardRollingIn";
  static inline std::string RollingOut = "LevelCardRollingOut";  // RR_KEPT
  static inline int32_t NumberOfLevels = 10;
  static inline std::string Mode = "Mode";
  static inline int32_t playedLevelsCounter = 0;
  static inline std::string PX = SavedState::PosX.name;
  static inline std::string PY = SavedState::PosY.name;    // RR_KEPT
  static inline std::string PZ = SavedState::PosZ.name;    // RR_KEPT
  static inline std::string EX = SavedState::EulerX.name;  // RR_KEPT
  static inline std::string EY = SavedState::EulerY.name;  // RR_KEPT
  static inline std::string EZ = SavedState::EulerZ.name;
  static inline std::string CheckpointCounter = SavedState::CheckPointNumber.name;
  static inline std::string Coins = SavedState::Coins.name;
  static inline std::string Vehicle01 = SavedState::Vehicle01.name;
  static inline std::string Vehicle02 = SavedState::Vehicle02.name;
  static inline std::string Vehicle03 = SavedState::Vehicle03.name;
  static inline bool sceneTransition = false;
  // The main menu opens straight on the level grid (after a level or a replay), not its home
  // screen; the menu names it `MainMenu::Levelselectionbool`.
  static inline bool levelGridOnMenuOpen = false;
  static inline float levelTime = 180.0f;
  static inline bool adjustTimer = false;                // RR_KEPT
  static inline int64_t gameStartTime = 0;               // RR_KEPT
  static inline std::chrono::nanoseconds difference{0};  // RR_KEPT

  // The played-levels count runs 0..4: going back to a level list starts it over once past that.
  static void WrapPlayedLevels();

  // Puts every member back to its initial value.
  static void Reset();
};
