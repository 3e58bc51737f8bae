// LevelCatalogue: the level files found in one folder (`level_<N>.json`), parsed and checked.
//
// A file that is missing or fails to parse is logged once with its message and left out, so the
// menus can show that level as unavailable and the gameplay scene never builds half a level.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/levels/level_data.h"

namespace content {

class LevelCatalogue {
 public:
  // Every level number from 0 to the free-coins arena is looked for.
  static LevelCatalogue LoadFolder(const std::filesystem::path& folder);
  // The levels shipped with the game (the content folder's `levels`).
  static LevelCatalogue LoadShipped();
  static std::string FileName(int number);

  bool IsAvailable(int number) const { return levels_.count(number) != 0; }
  const LevelData* Find(int number) const;
  std::vector<int> AvailableNumbers() const;
  // One message per level that could not be used, its file missing included.
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  void Load(const std::filesystem::path& file, int number);

  std::map<int, LevelData> levels_;
  std::vector<std::string> errors_;
};

}  // namespace content
