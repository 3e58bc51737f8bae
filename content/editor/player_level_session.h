// PlayerLevelSession: the level of the player's own that the next gameplay scene plays, where
// the player came from to ride it, and what came of the ride.
//
// Process state, like the saved choice of a shipped level but never saved: a player level is
// ridden from the editor (TEST RIDE) or from MY LEVELS, and a restart, a continue from a
// checkpoint or a replay of it stay on it until the player leaves for somewhere else. The
// gameplay scene reads Current() when it is built; with none set it plays the shipped choice.
#pragma once

#include <optional>

#include "content/levels/level_data.h"

namespace content {

class PlayerLevelSession {
 public:
  enum class Origin { None, Editor, MyLevels };

  // What the last ride of the session's level came to, set by the gameplay scene when it ends.
  struct Outcome {
    // Ridden from the start to the finish; a ride continued from a checkpoint is not.
    bool finished = false;
    int centiseconds = 0;  // the time used by a finish; 0 otherwise
  };

  // The next gameplay load plays `level`; a new session forgets the last one's outcome. False
  // (and nothing changes) for a level not numbered as a player's, whose best time and ghost
  // would land on a shipped level's.
  static bool Begin(LevelData level, Origin origin);
  // Null: play the shipped choice.
  static const LevelData* Current();
  static Origin origin();
  // Back to no player level, the outcome forgotten with it.
  static void End();

  static std::optional<Outcome> lastOutcome();
  static void SetOutcome(Outcome outcome);
};

}  // namespace content
