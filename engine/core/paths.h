// Paths: the two folders the game touches on disk. The data folder holds what the game writes
// (preferences, analytics); the content folder holds what it ships (levels, sounds, sprites).
// All file access goes through these, so that a port only has to change this file.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Paths {
 public:
  // $XDG_DATA_HOME/ramprider, or ~/.local/share/ramprider.
  static std::filesystem::path DefaultDataDir();
  // Creates the folder if needed; returns false and says why in `problem` when there is no
  // usable folder. A folder that exists but cannot be written is usable (what was saved can
  // still be read): it returns true with the warning in `problem`.
  static bool PrepareDataDir(const std::filesystem::path& dir, std::string* problem);

  static void SetDataDir(std::filesystem::path dir) { data_ = std::move(dir); }
  static const std::filesystem::path& DataDir() { return data_; }
  // $RAMPRIDER_CONTENT, or the folder the build was configured with.
  static std::filesystem::path ContentDir();
  static void SetContentDir(std::filesystem::path dir) { content_ = std::move(dir); }

 private:
  static inline std::filesystem::path data_;
  static inline std::filesystem::path content_;
};

}  // namespace engine
