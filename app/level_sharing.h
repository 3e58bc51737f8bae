// Levels shared from outside the game's screens. Importing: the desktop's `--import-level
// CODE_OR_LINK` and the page's "#level=CODE" address both add the level to MY LEVELS through
// the player level store and tell the player, in one sentence, what was added or why nothing
// was. Sharing: the desktop's `--share-level N` prints a level's code once its maker has
// finished it.
#pragma once

#include <string>
#include <string_view>

struct LevelImport {
  bool added = false;  // in MY LEVELS now (added, or there already)
  int number = -1;
  std::string message;  // "Added "RIVER RUN" to MY LEVELS.", "... is already in ..." or why not
};

LevelImport ImportSharedLevel(std::string_view codeOrLink);

// The code of MY LEVELS' level `number`, or "" with why it cannot be shared in `error`.
std::string ShareCodeOf(int number, std::string& error);
