#include "app/data_folder.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"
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
