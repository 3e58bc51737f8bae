/*
 * Checks an address and starts the opener program on it as a child process. OpenUrl first collects
 * finished children, then tests the address, then looks for a display, and remembers the new
 * process id in children_ for a later collection.
 */
#include "game/ads/local_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "game/ads/web_address.h"
#include "game/front_end/outside_links.h"

extern char** environ;

namespace {

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

LocalBrowser::LocalBrowser(std::string opener, std::filesystem::path localPage)
    : opener_(std::move(opener)), localPage_(std::move(localPage)) {}

// Collects openers that have already exited; it does not wait for one still running.
LocalBrowser::~LocalBrowser() {
  ReapFinished();
}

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
  ReapFinished();
  // An owned copy, because argv needs a writable, null-terminated string and a string_view
  // promises neither.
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
  pid_t pid = 0;
  // Returns the error number itself instead of setting errno, hence strerror(error) below.
  int error = posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    engine::Log::Error("browser: cannot start " + opener_ + " for " + address + ": " +
                       std::strerror(error));
    return;
  }
  children_.push_back(pid);
}

// waitpid gives 0 while a child still runs, and that id stays. Its id (finished) or -1 (nothing to
// wait for) removes the entry.
void LocalBrowser::ReapFinished() {
  // The opener hands the address to the browser and exits; collect it so no zombie is left.
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
