/*
 * Passes the code or link to the player level store and turns the outcome into a result whose
 * message can be shown as it stands.
 */
#include "app/level_import.h"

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
  // A failed reload costs only the name; the import still counts.
  const std::optional<content::LevelData> level = content::PlayerLevelStore::Load(result.number);
  const std::string name = "\"" + (level ? level->name : std::string("The level")) + "\"";
  result.message =
      already ? name + " is already in MY LEVELS." : "Added " + name + " to MY LEVELS.";
  return result;
}
