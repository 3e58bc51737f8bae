// LevelChecks: what is wrong with a level being made, each problem tied to the item it is on.
//
// What the level file's parser would refuse (the level is written and read back, and the
// message's path names the item), and what would leave the level unplayable though it loads:
// no finish, a gate not over the course (nor in the air on a jump), a gate the bike cannot get to
// from the start and the gates before it, a solid piece mostly inside another, a coin buried in
// one. Reach is reasoned on the solid pieces: footprints that touch at a height a wheel can climb,
// a drop off the end of a deck onto a lower one ahead, or a ramp's lip facing a landing within a
// jump. It runs on every edit: a 500-piece level is checked in a few milliseconds.
#pragma once

#include <vector>

#include "content/editor/level_item.h"
#include "content/levels/level_data.h"

namespace content {

class LevelChecks {
 public:
  static std::vector<LevelProblem> Run(const LevelData& level);

  // A wheel rolls up a kerb this high; a taller step is a wall.
  static constexpr float kStepMetres = 0.6f;
  // How far ahead of a ramp's lip a landing can be (the longest gaps of the mega ramps are
  // under 30 m), and how much higher than the lip it may stand.
  static constexpr float kJumpReachMetres = 45.0f;
  static constexpr float kJumpRiseMetres = 1.0f;
  // How far ahead a bike riding off the end of a deck comes down on a lower one, and how much
  // lower that one must be for the bike to clear its edge.
  static constexpr float kDropReachMetres = 12.0f;
  static constexpr float kDropMetres = 1.0f;
  // A gap this short is ridden across onto a top up to a step higher.
  static constexpr float kHopMetres = 2.0f;
  // A gate is over the course when a solid top lies this far under its foot at most.
  static constexpr float kGateHeightMetres = 1.5f;
};

}  // namespace content
