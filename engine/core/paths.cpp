/*
 * Chooses the data and content folders from overrides, environment variables and fallbacks, and
 * checks that the data folder can be used.
 */
#include "engine/core/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path Paths::DefaultDataDir() {
  // A variable that is set but empty counts as unset, here and below.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return fs::path(xdg) / "ramprider";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "ramprider";
  return fs::path(".ramprider");
}

bool Paths::PrepareDataDir(const fs::path& dir, std::string* problem) {
  std::error_code ec;
  if (dir.empty()) {
    *problem = "no data folder given";
    return false;
  }
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
    *problem = "data folder " + dir.string() + " exists and is not a folder";
    return false;
  }
  fs::create_directories(dir, ec);
  if (ec) {
    *problem = "data folder " + dir.string() + " could not be created: " + ec.message();
    return false;
  }
  // From here a message no longer means failure: true with text in problem is a warning, true with
  // none means the folder is fully usable.
  problem->clear();
  // On a folder, X_OK is the right to reach the files inside it, so reading needs both.
  if (::access(dir.c_str(), R_OK | X_OK) != 0) {
    *problem = "data folder " + dir.string() + " cannot be read";
    return false;
  }
  if (::access(dir.c_str(), W_OK) != 0)
    *problem =
        "data folder " + dir.string() + " is not writable: progress made now will not be saved";
  return true;
}

// An explicit SetContentDir wins over the environment, which wins over the built-in folder.
fs::path Paths::ContentDir() {
  if (!content_.empty()) return content_;
  if (const char* env = std::getenv("RAMPRIDER_CONTENT"); env && *env) return env;
#ifdef RAMPRIDER_CONTENT_DIR
  return RAMPRIDER_CONTENT_DIR;
#else
  return "content";
#endif
}

}  // namespace engine
