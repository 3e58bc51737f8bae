// UseDataFolder: makes the folder where progress is saved ready and the engine's data folder,
// the same way for the desktop game and the page, or says on stderr why it cannot be used.
#pragma once

#include <filesystem>

// True when `dir` is in use; false (after one "ramprider: ..." line on stderr) when the game
// cannot start with it. A folder that can be read but not written is used, with a warning.
bool UseDataFolder(const std::filesystem::path& dir);
