// LevelParser: reads a level file (JSON) into LevelData and checks it.
//
// A bad file is never half-read: parsing stops at the first problem and the result carries one
// message that names the file, the JSON path of the offending value and what is wrong with it,
// e.g. `level_3.json: /checkpoints/2/position: expected a vector [x, y, z]`. The format is
// described in docs/levels.md.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "content/levels/level_data.h"

namespace content {

struct LevelParseResult {
  std::optional<LevelData> level;
  std::string error;  // empty when `level` is set

  bool ok() const { return level.has_value(); }
};

class LevelParser {
 public:
  // `fileName` only labels the messages.
  static LevelParseResult Parse(const std::string& text, const std::string& fileName);
  // Reads the file first; a file that cannot be read is reported like a bad one.
  static LevelParseResult ParseFile(const std::filesystem::path& path);
};

}  // namespace content
