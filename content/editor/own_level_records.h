// OwnLevelRecords: whether the best time and the ghost kept under a player level's number were
// set on the course the level has now.
//
// A player level changes under its number (the editor saves over it), so the records a finish
// left can belong to a course that is gone: a best time the new course never saw, a ghost riding
// through thin air. Each level's records are kept with a fingerprint of the course they were set
// on ("BestCourse_<n>"); the gameplay scene adopts the course as it builds it, starting the
// records afresh when it differs, and MY LEVELS shows them only for the course they belong to.
// A name is no part of the course. Records without a fingerprint are taken as the course's own.
#pragma once

#include <cstdint>

#include "content/levels/level_data.h"

namespace content {

class OwnLevelRecords {
 public:
  // Never 0, which stands for "no fingerprint kept".
  static int32_t Fingerprint(const LevelData& level);
  // Whether the records under the level's number belong to this course.
  static bool AreFor(const LevelData& level);
  // The level is about to be ridden as it is: records of another course are dropped (the best
  // time cleared; the ghost is then not shown and the next finish replaces it).
  static void Adopt(const LevelData& level);
  // The best time to show for the level: its own, or 0.
  static int32_t BestTime(const LevelData& level);
};

}  // namespace content
