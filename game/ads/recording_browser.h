// RecordingBrowser: the browser of tests and headless runs; keeps every address asked for, in
// order, and opens nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/ads/browser.h"

class RecordingBrowser : public Browser {
 public:
  void OpenUrl(std::string_view url) override { opened_.emplace_back(url); }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};
