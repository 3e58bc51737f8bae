/*
 * Tries every level number from 0 to the free-coins arena in one folder and sorts the outcomes: a
 * good level goes into a map under its number, a failure becomes a logged message in a list.
 * Lookups afterwards read only that map.
 */
#include "content/levels/level_catalogue.h"

#include "content/levels/level_parser.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace content {

LevelCatalogue LevelCatalogue::LoadFolder(const std::filesystem::path& folder) {
  LevelCatalogue catalogue;
  for (int number = 0; number <= LevelData::kFreeCoinsLevel; ++number)
    catalogue.Load(folder / FileName(number), number);
  return catalogue;
}

LevelCatalogue LevelCatalogue::LoadShipped() {
  return LoadFolder(engine::Paths::ContentDir() / "levels");
}

std::string LevelCatalogue::FileName(int number) {
  return "level_" + std::to_string(number) + ".json";
}

void LevelCatalogue::Load(const std::filesystem::path& file, int number) {
  LevelParseResult result = LevelParser::ParseFile(file);
  // A copied file whose number was not changed would otherwise replace another level.
  if (result.ok() && result.level->number != number) {
    // A level_3.json that says 5 is dropped here, so slot 3 stays empty and level 5 still comes
    // from its own file.
    result.error = FileName(number) + ": /level: says " + std::to_string(result.level->number) +
                   " but the file is for level " + std::to_string(number);
    result.level.reset();
  }
  if (!result.ok()) {
    engine::Log::Error("Level " + std::to_string(number) + " is unavailable: " + result.error);
    errors_.push_back(result.error);
    return;
  }
  levels_.emplace(number, std::move(*result.level));
}

// The pointer leads into the catalogue's own map, so it must not outlive it; null means the level
// did not load.
const LevelData* LevelCatalogue::Find(int number) const {
  const auto found = levels_.find(number);
  return found == levels_.end() ? nullptr : &found->second;
}

std::vector<int> LevelCatalogue::AvailableNumbers() const {
  std::vector<int> numbers;
  for (const auto& [number, unused] : levels_) numbers.push_back(number);
  return numbers;
}

}  // namespace content
