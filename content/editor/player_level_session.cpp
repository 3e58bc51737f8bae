#include "content/editor/player_level_session.h"

#include <utility>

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

void PlayerLevelSession::Begin(LevelData level, Origin origin) {
  SessionState& s = State();
  s.level = std::move(level);
  s.origin = origin;
  s.outcome.reset();
}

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
  if (State().level) State().outcome = outcome;
}

}  // namespace content
