#include "app/web/page_browser.h"

#include <emscripten.h>

#include <string>

#include "engine/core/log.h"
#include "game/ads/web_address.h"

void PageBrowser::OpenUrl(std::string_view url) {
  std::string address(url);
  if (!IsPlainWebAddress(address)) {
    engine::Log::Warning("browser: refusing to open '" + address + "': not an http(s) address");
    return;
  }
  // noopener: the new tab gets no handle on this page.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, address.c_str());
}
