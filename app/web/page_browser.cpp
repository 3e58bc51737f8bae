#include "app/web/page_browser.h"

#include <emscripten.h>

#include <string>

#include "engine/core/log.h"
#include "game/ads/web_address.h"
#include "game/ads/outside_links.h"

void PageBrowser::OpenUrl(std::string_view url) {
  std::string address(url);
  // The shipped privacy notice is a page of the site itself (the build copies it beside
  // index.html); the game names it by its file address in the content folder.
  if (address == OutsideLinks::PrivacyNoticeAddress()) {
    address = kPrivacyNoticePage;
  } else if (!IsPlainWebAddress(address)) {
    engine::Log::Warning("browser: refusing to open '" + address + "': not an http(s) address");
    return;
  }
  // noopener: the new tab gets no handle on this page.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, address.c_str());
}
