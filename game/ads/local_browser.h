// LocalBrowser: the app's browser. It opens web addresses with the desktop's opener
// (xdg-open), started directly with the address as its one argument (no shell) and detached
// from the game (it leaves no process behind once it ends), and only
// addresses that are plainly http or https, or exactly the file:// address of the one local
// page it was given (the shipped privacy notice), which must exist: nothing the game is handed
// can turn into another file, a command or an option of the opener. Without a display it logs
// the address instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/ads/browser.h"

class LocalBrowser : public Browser {
 public:
  explicit LocalBrowser(std::string opener = "xdg-open", std::filesystem::path localPage = {});

  void OpenUrl(std::string_view url) override;

  // See IsPlainWebAddress (game/ads/web_address.h).
  static bool IsWebAddress(std::string_view url);
  static bool HasDisplay();
  // The file:// address of the local page, when that page is a file that exists.
  bool IsLocalPage(std::string_view url) const;

 private:
  std::string opener_;
  std::filesystem::path localPage_;
};
