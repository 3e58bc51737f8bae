#include "game/ride/ride_store.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/safe_file.h"
#include "game/ride/ride_file.h"

namespace {

// Empty when the game runs without a data folder (tests, a store kept in memory): then rides
// are neither read nor written, as nothing else is.
std::filesystem::path InDataFolder(const char* kind, int level) {
  if (engine::Paths::DataDir().empty()) return {};
  return engine::Paths::DataDir() / (std::string(kind) + "_" + std::to_string(level) + ".ride");
}

}  // namespace

std::filesystem::path RideStore::GhostPath(int level) {
  return InDataFolder("ghost", level);
}

std::filesystem::path RideStore::ReplayPath(int level) {
  return InDataFolder("replay", level);
}

std::optional<RideRecording> RideStore::LoadGhost(int level) {
  std::optional<RideRecording> ghost = Load(GhostPath(level), level);
  if (ghost && (!ghost->finished || ghost->fromCheckpoint)) {
    engine::Log::Warning(GhostPath(level).filename().string() +
                         ": not a whole finished ride; the ghost is not shown");
    return std::nullopt;
  }
  return ghost;
}

std::optional<RideRecording> RideStore::LoadReplay(int level) {
  return Load(ReplayPath(level), level);
}

std::optional<RideRecording> RideStore::Load(const std::filesystem::path& path, int level) {
  if (path.empty()) return std::nullopt;
  if (engine::SafeFile::Inspect(path, nullptr) == engine::SafeFile::Status::Missing)
    return std::nullopt;
  std::string problem;
  // The game's own files are never links: one in a ride's place is not followed.
  std::optional<RideRecording> recording =
      RideFile::Load(path, &problem, engine::SafeFile::Links::NoFollow);
  if (recording && level >= 0 && recording->level != level) {
    problem = path.filename().string() + ": a ride of level " + std::to_string(recording->level) +
              ", not of level " + std::to_string(level);
    recording.reset();
  }
  if (!recording) engine::Log::Warning(problem + "; ignored");
  return recording;
}

bool RideStore::SaveGhost(const RideRecording& recording) {
  return Save(GhostPath(recording.level), recording);
}

bool RideStore::SaveReplay(const RideRecording& recording) {
  return Save(ReplayPath(recording.level), recording);
}

bool RideStore::Save(const std::filesystem::path& path, const RideRecording& recording) {
  // A ghost saved where the best time is not (a second copy of the game holds the folder, the
  // save cannot be read) would race a time the game does not remember.
  if (path.empty() || !engine::Prefs().Saving()) return false;
  std::string why;
  if (engine::SafeFile::WriteAtomically(path, RideFile::Encode(recording), &why)) return true;
  engine::Log::Warning(path.filename().string() + " could not be saved: " + why);
  return false;
}
