#include "engine/core/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
  // One page owns its storage; there is no second process to keep out.
  (void)folder;
  state_ = State::Held;
#else
  // The folder itself carries the lock: there is no lock file to plant, to leave behind or to
  // find read-only.
  fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    problem_ = std::strerror(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  if (errno == EWOULDBLOCK) {
    state_ = State::HeldElsewhere;
  } else {
    problem_ = std::strerror(errno);
  }
  ::close(fd_);
  fd_ = -1;
#endif
}

bool FolderLock::StillAt(const std::filesystem::path& folder) const {
#ifdef __EMSCRIPTEN__
  (void)folder;
  return true;
#else
  if (fd_ < 0) return true;  // nothing held, nothing to lose
  struct stat held {
  }, now{};
  if (::fstat(fd_, &held) != 0) return false;
  if (::stat(folder.empty() ? "." : folder.c_str(), &now) != 0) return false;
  return held.st_dev == now.st_dev && held.st_ino == now.st_ino;
#endif
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
