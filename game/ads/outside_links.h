// OutsideLinks: where the menu's outside links lead.
//
// The publisher's pages live under one address, the build setting RAMPRIDER_PUBLISHER_SITE
// (a CMake cache variable), so a publisher changes one value to point the game at its own
// site. The privacy button opens the notice shipped in the content folder, a local file that
// says what the game keeps. They live here, and only here, so that no button, saved value or
// service answer can change where these buttons lead.
#pragma once

#include <filesystem>
#include <string>

class OutsideLinks {
 public:
  OutsideLinks() = delete;

  // The publisher's site, as the build was configured.
  static std::string PublisherSite();
  // Its page listing the publisher's games (the more-games button).
  static std::string PublisherPage();
  // This game's rating page (what the advertising service answers for the rating address).
  static std::string RatingPage();
  // The shipped privacy notice, and its file:// address for the browser.
  static std::filesystem::path PrivacyNoticeFile();
  static std::string PrivacyNoticeAddress();
  // A file:// address of an absolute path, with everything but letters, digits, '/', '-',
  // '.', '_' and '~' percent-encoded.
  static std::string FileAddress(const std::filesystem::path& file);
};
