// Browser: opens a web address in the system browser (privacy policy, store pages, rating).
#pragma once

#include <string_view>

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void OpenUrl(std::string_view url) = 0;
};
