// LocalBrowser: the app's browser. It opens web addresses with the desktop's opener
// (xdg-open), started directly with the address as its one argument (no shell), and only
// addresses that are plainly http or https: nothing the game is handed can turn into a file,
// a command or an option of the opener. Without a display it logs the address instead.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/ads/browser.h"

class LocalBrowser : public Browser {
 public:
  explicit LocalBrowser(std::string opener = "xdg-open");
  ~LocalBrowser() override;

  void OpenUrl(std::string_view url) override;

  // http:// or https://, a host, and only visible ASCII characters (no spaces or controls).
  static bool IsWebAddress(std::string_view url);
  static bool HasDisplay();

 private:
  void ReapFinished();
  std::string opener_;
  std::vector<pid_t> children_;
};
