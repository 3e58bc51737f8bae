#include "app/data_folder.h"

#include <cstdio>
#include <string>

#include "engine/core/folder_lock.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "engine/core/paths.h"

bool UseDataFolder(const std::filesystem::path& dir) {
  std::string problem;
  if (!engine::Paths::PrepareDataDir(dir, &problem)) {
    std::fprintf(stderr, "ramprider: %s\n", problem.c_str());
    return false;
  }
  if (!problem.empty()) engine::Log::Warning(problem);
  engine::Paths::SetDataDir(dir);
  return true;
}

std::unique_ptr<engine::LogFile> KeepLogInDataFolder(const engine::FolderLock& lock) {
  // The preferences say, once they are read, that another copy holds the folder.
  if (lock.state() == engine::FolderLock::State::HeldElsewhere) return nullptr;
  std::string problem;
  std::unique_ptr<engine::LogFile> log =
      engine::LogFile::Open(engine::Paths::DataDir() / kLogFileName, &problem);
  if (!log) {
    engine::Log::Warning(problem + "; the whole log stays on the terminal");
    return nullptr;
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  // The first line says where this run keeps what it saves, for whoever reads the log later.
  engine::Log::Info("Ramp Rider: progress and this log are kept in " +
                    engine::Paths::DataDir().string());
  return log;
}
