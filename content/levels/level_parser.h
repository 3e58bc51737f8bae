// LevelParser: reads a level file (JSON) into LevelData and checks it.
//
// A bad file is never half-read: parsing stops at the first problem and the result carries one
// message that names the file, the JSON path of the offending value and what is wrong with it,
// e.g. `level_3.json: /checkpoints/2/position: expected a vector [x, y, z]`, and a syntax error
// its line and column. The format is described in docs/levels.md.
#pragma once

#include <cstdint>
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
  // The largest level file read; the shipped ones are under 100 kB.
  static constexpr uintmax_t kMaxFileBytes = 16u << 20;

  // Reads the file first; a file that is missing, cannot be read, is larger than kMaxFileBytes
  // or is not a regular file (a FIFO, a device, a folder) is reported like a bad one, e.g.
  // `level_3.json is a FIFO, not a regular file`.
  static LevelParseResult ParseFile(const std::filesystem::path& path);
};

}  // namespace content
