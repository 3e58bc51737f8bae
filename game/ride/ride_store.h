// RideStore: where a level's ghost and last replay are kept, in the data folder beside the
// preferences: "ghost_<level>.ride" (the best finished ride) and "replay_<level>.ride" (the last
// ride, finished or not), each a RideFile written atomically, so a crash leaves the previous
// file or the new one and never half of one.
//
// A stored file is not trusted: one that is missing is simply absent, one that does not load
// (truncated, of another version, of another level, foreign, not a regular file: a link to a
// good ride included) is ignored with one log line.
// Without a data folder (tests, a store kept in memory) nothing is read or written, and nothing
// is written while the preferences are not saved either (another copy of the game holds the
// folder), so a ghost never outlives the best time it belongs to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/ride/ride_recording.h"

class RideStore {
 public:
  RideStore() = delete;

  static std::filesystem::path GhostPath(int level);
  static std::filesystem::path ReplayPath(int level);

  // The ghost of `level`: a finished ride of that level that started at its start.
  static std::optional<RideRecording> LoadGhost(int level);
  // The last ride of `level`.
  static std::optional<RideRecording> LoadReplay(int level);
  // A ride file of the given level (`level` < 0: any level); logs why it was refused.
  static std::optional<RideRecording> Load(const std::filesystem::path& path, int level);

  // Writes the recording; false (with one log line) when the disk refused it.
  static bool SaveGhost(const RideRecording& recording);
  static bool SaveReplay(const RideRecording& recording);

 private:
  static bool Save(const std::filesystem::path& path, const RideRecording& recording);
};
