/*
 * Turns the saved level choice into a level that can really be played, falling back to the first
 * available one.
 */
#include "content/gameplay/level_choice.h"

#include <string>

#include "engine/core/log.h"
#include "game/state/saved_state.h"

namespace content {

int LevelChoice::Resolve(const LevelCatalogue& catalogue) {
  const int saved = SavedState::Read(SavedState::LevelSelected);
  // Any number past the arena is a free-coins level too (the controller treats it so).
  const int wanted = saved > LevelData::kFreeCoinsLevel ? LevelData::kFreeCoinsLevel : saved;
  // The capped number is only for the lookup; the saved number itself is returned, so a choice
  // past the arena is kept.
  if (catalogue.IsAvailable(wanted)) return saved;
  const std::vector<int> available = catalogue.AvailableNumbers();
  if (available.empty()) {
    engine::Log::Error("No level could be loaded; the gameplay scene has no course");
    // The saved choice stays untouched here, as there is nothing to replace it with.
    return -1;
  }
  const int fallback = available.front();
  engine::Log::Warning("Level " + std::to_string(saved) + " is unavailable; playing level " +
                       std::to_string(fallback) + " instead");
  SavedState::Write(SavedState::LevelSelected, fallback);
  return fallback;
}

}  // namespace content
