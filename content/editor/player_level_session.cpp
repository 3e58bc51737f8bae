/*
 * Holds one player level, its origin and the last outcome in a single function-local static that
 * the calls share. Begin fills it and End empties it; without a level, origin() reads None.
 */
#include "content/editor/player_level_session.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace content {

namespace {

struct SessionState {
  std::optional<LevelData> level;
  PlayerLevelSession::Origin origin = PlayerLevelSession::Origin::None;
  std::optional<PlayerLevelSession::Outcome> outcome;
};

SessionState& State() {
  static SessionState state;
  return state;
}

}  // namespace

bool PlayerLevelSession::Begin(LevelData level, Origin origin) {
  if (!level.IsPlayerLevel()) {
    engine::Log::Error("Level " + std::to_string(level.number) +
                       " is not numbered as a player's level; it is not played");
    return false;
  }
  SessionState& s = State();
  s.level = std::move(level);
  s.origin = origin;
  s.outcome.reset();
  return true;
}

// The pointer leads into the shared state: End leaves it dangling, and another Begin changes what
// it points at.
const LevelData* PlayerLevelSession::Current() {
  const SessionState& s = State();
  return s.level ? &*s.level : nullptr;
}

PlayerLevelSession::Origin PlayerLevelSession::origin() {
  return State().level ? State().origin : Origin::None;
}

void PlayerLevelSession::End() {
  State() = SessionState{};
}

std::optional<PlayerLevelSession::Outcome> PlayerLevelSession::lastOutcome() {
  return State().outcome;
}

void PlayerLevelSession::SetOutcome(Outcome outcome) {
  // An outcome reported after End is dropped, so it cannot show up without a level.
  if (State().level) State().outcome = outcome;
}

}  // namespace content
