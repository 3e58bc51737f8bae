// FolderLock: an advisory lock on a folder, so that two running copies of the game never both
// write the progress kept there (each would overwrite what the other saved).
//
// Taken once, without waiting, when constructed; let go when destroyed or when the process
// ends, however it ends. Where the system has no such locks (Emscripten's file system) the
// lock always counts as taken.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
 public:
  enum class State { Held, HeldElsewhere, Unavailable };

  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  // False once the folder held is no longer the one at `folder` (it was renamed, or removed
  // and made anew): files written there by name would land where another copy may hold the
  // lock. True when nothing is held.
  bool StillAt(const std::filesystem::path& folder) const;
  // Why the lock could not be taken when the state is Unavailable.
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string problem_;
};

}  // namespace engine
