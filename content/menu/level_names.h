// LevelNames: how a level number is shown to the player: the first mode's levels 0 to 7 and
// the second mode's 8 to 15 count from 1 within their mode; 16 is the free-coins arena.
#pragma once

#include <string>

#include "content/levels/level_data.h"
#include "game/level_play/level_ending.h"

namespace content {

class LevelNames {
 public:
  LevelNames() = delete;

  // Where the modes split is the level controller's rule, and the arena's number the level
  // files'; the names only follow them.
  static constexpr int kFirstModeLevels = LevelEnding::kLastLevelOfFirstGroup + 1;
  static constexpr int kFreeCoinsLevel = LevelData::kFreeCoinsLevel;

  // "1" .. "8" within the level's mode (the grids' entry labels).
  static std::string Number(int level);
  // "MEGA RAMP - LEVEL 3", "FREE COINS ARENA".
  static std::string Caption(int level);
  // A level the player made: its own name, or "MY LEVEL 3" for one without.
  static std::string OwnCaption(const LevelData& level);
};

}  // namespace content
