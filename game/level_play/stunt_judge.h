// StuntJudge: the level's judge of tricks. The player's trick buttons ask it for a trick; the
// ridden bike does it (or refuses one it cannot do), and half a second after the bike has
// landed the judge counts the trick unless the attempt crashed meanwhile, and shows the praise
// that names it. A bike without a performer leaves the motion to the scene, and the check runs
// as before.
//
// It is a part of Gameplay, not a component of its own: it reads the scene's references through
// Gameplay's fields (which the scene sets after creation) and runs its checks as Gameplay's
// timed sequences, so stopping Gameplay stops them.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class controlHub;

class StuntJudge {
 public:
  enum class Stunt { Flip360, Flip180, BunnyHop };

  // What the judge looks at, each read when it is needed.
  struct Stage {
    engine::Component& host;
    engine::GameObject* const& bike;
    const engine::Ref<controlHub>& hub;
    engine::GameObject* const& praise;
    // The hop button, hidden while a hop is checked so that it cannot be counted twice.
    engine::GameObject* const& hopButton;
  };

  explicit StuntJudge(Stage stage) : stage_(stage) {}

  // The ridden bike starts `stunt` and its check begins; false when the bike refused it.
  bool Try(Stunt stunt);

  // Tricks counted in this attempt.
  int Flip360Count = 0;
  int Flip180Count = 0;
  int BunnyHopCount = 0;

  // What the praise calls each trick, so the player reads which one counted.
  static const char* StuntName(Stunt stunt);

 private:
  bool PerformStunt(Stunt stunt);
  engine::Sequence StuntCheck(Stunt stunt);
  int& CountOf(Stunt stunt);

  Stage stage_;
};
