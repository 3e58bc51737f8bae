#include "game/ads/local_browser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "game/ads/web_address.h"
#include "game/ads/outside_links.h"

extern char** environ;

namespace {

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Starts `argv` as a grandchild of the game: a child starts it and exits at once, and is
// collected here. The opener then belongs to the system's init, which collects it whenever it
// ends (an opener may wait for the browser it starts), so none is ever left a zombie of the
// game. Returns 0, or the error of starting the opener.
int StartDetached(char* const argv[]) {
  const pid_t child = ::fork();
  if (child < 0) return errno;
  if (child == 0) {
    pid_t opener = 0;
    ::_exit(posix_spawnp(&opener, argv[0], nullptr, nullptr, argv, environ));
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return errno;
  return WIFEXITED(status) ? WEXITSTATUS(status) : ECHILD;
}

}  // namespace

LocalBrowser::LocalBrowser(std::string opener, std::filesystem::path localPage)
    : opener_(std::move(opener)), localPage_(std::move(localPage)) {}

bool LocalBrowser::IsWebAddress(std::string_view url) {
  return IsPlainWebAddress(url);
}

// The text must equal the page's address exactly before the disk is looked at. The error_code
// overload turns a failed lookup into false instead of an exception.
bool LocalBrowser::IsLocalPage(std::string_view url) const {
  if (localPage_.empty() || url != OutsideLinks::FileAddress(localPage_)) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(localPage_, error);
}

bool LocalBrowser::HasDisplay() {
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

void LocalBrowser::OpenUrl(std::string_view url) {
  std::string address(url);
  if (!IsWebAddress(address) && !IsLocalPage(address)) {
    engine::Log::Warning("browser: refusing to open '" + address +
                         "': neither an http(s) address nor the shipped page " +
                         localPage_.string());
    return;
  }
  if (!HasDisplay()) {
    engine::Log::Info("browser: no display; would open " + address);
    return;
  }
  char* argv[] = {opener_.data(), address.data(), nullptr};
  if (const int error = StartDetached(argv); error != 0)
    engine::Log::Error("browser: cannot start " + opener_ + " for " + address + ": " +
                       std::strerror(error));
}
