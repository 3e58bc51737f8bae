// The data folder of a run: UseDataFolder makes the folder where progress is saved ready and
// the engine's data folder, the same way for the desktop game and the page, or says on stderr
// why it cannot be used. KeepLogInDataFolder gives a player's run its log file there.
#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class FolderLock;
class LogFile;
}  // namespace engine

// The log file of a player's run, in the data folder.
inline constexpr const char* kLogFileName = "ramprider.log";

// True when `dir` is in use; false (after one "ramprider: ..." line on stderr) when the game
// cannot start with it. A folder that can be read but not written is used, with a warning.
bool UseDataFolder(const std::filesystem::path& dir);

// A player's run keeps its whole log in the data folder and shows only warnings and errors on
// the terminal. Opened with the folder's lock taken and before the preferences are read, so
// that what they say at the start (a damaged save kept aside, say) is in the log as well. A
// copy that does not hold the folder leaves the running copy's log alone: its own stays on the
// terminal. Nullptr when there is no log file.
std::unique_ptr<engine::LogFile> KeepLogInDataFolder(const engine::FolderLock& lock);
