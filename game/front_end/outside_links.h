// OutsideLinks: the fixed web addresses the menu opens in the system browser.
//
// They live here, and only here, so that no button, saved value or service answer can change
// where the privacy and publisher buttons lead. The rating page is the one exception: its
// address comes from the advertising service, which knows the store listing.
#pragma once

class OutsideLinks {
 public:
  OutsideLinks() = delete;

  static constexpr const char* kPrivacyPolicy = "https://ramprider.example.com/privacy-policy";
  static constexpr const char* kPublisherPage = "https://ramprider.example.com/games";
};
