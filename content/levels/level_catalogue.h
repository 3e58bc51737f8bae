// LevelCatalogue: the level files found in one folder (`level_<N>.json`), parsed and checked.
//
// A file that fails to parse is logged once with its message and left out, so the menus can show
// that level as unavailable and the gameplay scene never builds half a level. A level that has
// no file at all is simply not available.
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
  // One message per file that exists but could not be used.
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  void Load(const std::filesystem::path& file, int number);

  std::map<int, LevelData> levels_;
  std::vector<std::string> errors_;
};

}  // namespace content
