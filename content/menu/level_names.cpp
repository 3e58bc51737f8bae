/*
 * Turns level numbers, which count from 0 across both modes, into the text players read; Caption
 * gets its digits from Number.
 */
#include "content/menu/level_names.h"

namespace content {

std::string LevelNames::Number(int level) {
  if (level < kFirstModeLevels) return std::to_string(level + 1);
  return std::to_string(level - kFirstModeLevels + 1);
}

std::string LevelNames::Caption(int level) {
  // Tested before the mode split, since 16 would otherwise read as level 9.
  if (level == kFreeCoinsLevel) return "FREE COINS ARENA";
  if (level < 0) return "LEVEL";
  if (level < kFirstModeLevels) return "MEGA RAMP - LEVEL " + Number(level);
  return "IMPOSSIBLE STUNTS - LEVEL " + Number(level);
}

std::string LevelNames::OwnCaption(const LevelData& level) {
  if (!level.name.empty()) return level.name;
  return "MY LEVEL " + std::to_string(level.number - LevelData::kFirstPlayerLevel + 1);
}

}  // namespace content
