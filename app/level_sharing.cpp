/*
 * Moves levels into and out of MY LEVELS as text codes. Importing stores the level first, then
 * reads it back by number to name it in the message. Sharing loads the level, looks for its list
 * entry and only then encodes it, so an empty code comes with a reason in the error string.
 */
#include "app/level_sharing.h"

#include "content/editor/level_code.h"
#include "content/editor/player_level_store.h"

LevelImport ImportSharedLevel(std::string_view codeOrLink) {
  LevelImport result;
  std::string error;
  bool already = false;
  result.number = content::PlayerLevelStore::Import(codeOrLink, error, &already);
  result.added = result.number >= 0;
  if (!result.added) {
    result.message = error;
    return result;
  }
  const std::optional<content::LevelData> level = content::PlayerLevelStore::Load(result.number);
  // If the read-back gives nothing, the message says "The level" and added stays true.
  const std::string name = "\"" + (level ? level->name : std::string("The level")) + "\"";
  result.message =
      already ? name + " is already in MY LEVELS." : "Added " + name + " to MY LEVELS.";
  return result;
}

std::string ShareCodeOf(int number, std::string& error) {
  error.clear();
  const std::optional<content::LevelData> level = content::PlayerLevelStore::Load(number);
  if (!level) {
    error = "there is no level " + std::to_string(number) + " in MY LEVELS";
    return {};
  }
  bool finished = false;
  // A number with no entry in the list counts as unfinished.
  for (const content::PlayerLevelEntry& entry : content::PlayerLevelStore::List())
    finished = finished || (entry.number == number && entry.shareable);
  // A level no one has finished may not be finishable: its maker rides it to the end first.
  if (!finished) {
    error = "\"" + level->name + "\" cannot be shared yet: ride it to the finish first";
    return {};
  }
  std::string code = content::LevelCode::Encode(*level);
  if (code.empty()) error = "\"" + level->name + "\" is too big for a level code";
  return code;
}
