/*
 * Ties the records kept under a level number to a course by storing a hash of the level's text,
 * name left out, in the preferences. Adopt writes the hash, while AreFor and BestTime only compare
 * with it, so an edited level shows 0 until it is adopted.
 */
#include "content/editor/own_level_records.h"

#include <string>

#include "content/editor/level_writer.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "game/state/saved_state.h"

namespace content {

namespace {

std::string KeyOf(int number) {
  return SavedState::kBestCoursePrefix + std::to_string(number);
}

int32_t Kept(int number) {
  return engine::Prefs().GetInt(KeyOf(number), 0);
}

}  // namespace

int32_t OwnLevelRecords::Fingerprint(const LevelData& level) {
  LevelData course = level;
  course.name.clear();
  // FNV-1a over the level file's text: the same course always writes the same text.
  uint32_t hash = 2166136261u;
  for (const unsigned char c : LevelWriter::ToJson(course)) {
    hash ^= c;
    hash *= 16777619u;
  }
  // Dropping the top bit keeps the value non-negative in an int32_t. A hash of 0 becomes 1, since
  // Kept returns 0 for a number with no entry.
  const auto fingerprint = static_cast<int32_t>(hash & 0x7fffffffu);
  return fingerprint == 0 ? 1 : fingerprint;
}

bool OwnLevelRecords::AreFor(const LevelData& level) {
  const int32_t kept = Kept(level.number);
  return kept == 0 || kept == Fingerprint(level);
}

void OwnLevelRecords::Adopt(const LevelData& level) {
  const int32_t fingerprint = Fingerprint(level);
  const int32_t kept = Kept(level.number);
  if (kept == fingerprint) return;
  // With no fingerprint kept, an existing time stays and is bound to this course below.
  if (kept != 0 && SavedState::BestTime(level.number) > 0) {
    SavedState::WriteBestTime(level.number, 0);
    engine::Log::Info("Level " + std::to_string(level.number) +
                      " changed since its best time: its records start afresh");
  }
  engine::Prefs().SetInt(KeyOf(level.number), fingerprint);
}

int32_t OwnLevelRecords::BestTime(const LevelData& level) {
  return AreFor(level) ? SavedState::BestTime(level.number) : 0;
}

}  // namespace content
