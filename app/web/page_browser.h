// PageBrowser: the browser build's way of opening a web address (privacy policy, store pages,
// rating): a new tab, without a way back to the game's page. It takes plain http(s) addresses
// only (IsPlainWebAddress), as the desktop's LocalBrowser does, and the shipped privacy notice,
// which the page serves beside itself.
#pragma once

#include <string_view>

#include "game/ads/browser.h"

class PageBrowser : public Browser {
 public:
  static constexpr const char* kPrivacyNoticePage = "privacy_notice.html";

  void OpenUrl(std::string_view url) override;
};
