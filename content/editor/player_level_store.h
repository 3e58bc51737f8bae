// PlayerLevelStore: the levels a player made or was sent, kept in the data folder beside the
// preferences and the rides.
//
// Each level is "levels/level_<n>.json", a level file written by LevelWriter that LevelParser
// reads like a shipped one; n runs from LevelData::kFirstPlayerLevel, so best times, stars and
// ghosts are kept by number as for the shipped levels. "levels/level_<n>.finished" marks a level
// its maker has ridden to the finish: only those may be shared. A deleted level is moved to
// "levels/deleted/" with its mark, never removed, and its number is not given to another
// level, so UndoDelete brings it back with its best time and its ghost.
//
// Files are written atomically (engine::SafeFile) and only while this copy of the game saves
// (another copy holding the folder: nothing is written, and the call says it failed). A stored
// file is not trusted: one that does not parse, or holds another number than its name, is left
// out with one log line that names the file and the field. Without a data folder (tests) the
// levels are kept in memory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/level_data.h"

namespace content {

struct PlayerLevelEntry {
  int number = 0;
  std::string name;
  bool shareable = false;  // its maker finished it
};

class PlayerLevelStore {
 public:
  // Every stored level that loads, by number.
  static std::vector<PlayerLevelEntry> List();
  static std::optional<LevelData> Load(int number);
  // Saves `level` under the lowest free number (its own number is ignored) and returns that
  // number; -1 when it could not be saved (logged). A level without a name is given one.
  static int Add(LevelData level, bool shareable);
  // Replaces the stored level of `level.number`. A change to anything but the name takes the
  // maker's finish away: a course that changed has to be finished again before it is shared.
  static bool Save(const LevelData& level);
  static bool MarkShareable(int number);
  // A copy under a new number, named as a copy, not yet finished by its maker.
  static int Duplicate(int number);
  // `name`: 1 to LevelData::kMaxNameChars printable characters.
  static bool Rename(int number, const std::string& name);
  // Moves the level aside; UndoDelete brings back the last one deleted (in this run).
  static bool Delete(int number);
  static bool UndoDelete();
  // Adds the level of a code or a link once it is known to be playable; its new number, or -1
  // with a sentence for the player in `error`. A level already stored (the same link opened
  // twice) is not added again: its number is returned and `alreadyStored` set.
  static int Import(std::string_view codeOrLink, std::string& error, bool* alreadyStored = nullptr);

  // Called after each write that reached the data folder (the page syncs its saved data then).
  static void SetAfterWrite(std::function<void()> afterWrite);
  // Forgets the levels kept in memory and what UndoDelete would bring back (tests).
  static void ForgetInMemory();
};

}  // namespace content
