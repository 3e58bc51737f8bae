// Importing a shared level from outside the game: the desktop's `--import-level CODE_OR_LINK`
// and the page's "#level=CODE" address. Both add the level to MY LEVELS through the player
// level store and tell the player, in one sentence, what was added or why nothing was.
#pragma once

#include <string>
#include <string_view>

struct LevelImport {
  bool added = false;  // in MY LEVELS now (added, or there already)
  int number = -1;
  std::string message;  // "Added "RIVER RUN" to MY LEVELS.", "... is already in ..." or why not
};

LevelImport ImportSharedLevel(std::string_view codeOrLink);
