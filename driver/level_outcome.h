// LevelOutcome: how an attempt at a level stands, as the gameplay screen shows it (the end
// dialogs, the countdown, the coin count and the checkpoint counter), in one line for the
// autoplay report.
#pragma once

#include <string>

namespace engine {
class Scene;
}

struct LevelOutcome {
  enum class State { Playing, Completed, Failed };

  State state = State::Playing;
  int level = 0;
  float levelTime = 0.0f;
  float timeLeft = 0.0f;
  int coins = 0;  // coins picked up in this attempt
  int checkpointsPassed = 0;
  int checkpoints = 0;

  // Reads the gameplay scene; `coinsAtStart` is the balance when the level began. A scene
  // without a level controller reads as still playing level 0.
  static LevelOutcome Read(const engine::Scene& scene, int coinsAtStart);

  bool ended() const { return state != State::Playing; }
  // "level 0 completed: time used 41.0 s, time left 139.0 s, coins 12, checkpoints 6/6"
  std::string Line() const;
};
