/*
 * Builds each address afresh on every call: web pages from the configured site plus a fixed path,
 * the local notice from its encoded file path.
 */
#include "game/ads/outside_links.h"

#include <cstdio>

#include "engine/core/paths.h"

#ifndef RAMPRIDER_PUBLISHER_SITE
#error "RAMPRIDER_PUBLISHER_SITE is set by the build (CMake cache variable)"
#endif

std::string OutsideLinks::PublisherSite() {
  // Trailing slashes go, because the callers append paths that begin with one.
  std::string site = RAMPRIDER_PUBLISHER_SITE;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site;
}

std::string OutsideLinks::PublisherPage() {
  return PublisherSite() + "/games";
}

std::string OutsideLinks::RatingPage() {
  return PublisherSite() + "/games/ramp-rider/rate";
}

std::filesystem::path OutsideLinks::PrivacyNoticeFile() {
  return engine::Paths::ContentDir() / "privacy" / "privacy_notice.html";
}

std::string OutsideLinks::PrivacyNoticeAddress() {
  return FileAddress(PrivacyNoticeFile());
}

std::string OutsideLinks::FileAddress(const std::filesystem::path& file) {
  std::string address = "file://";
  // Bytes are taken as unsigned, since a negative char would print as more than two hex digits. A
  // space becomes %20, and a UTF-8 letter of two bytes becomes two escapes.
  for (unsigned char c : std::filesystem::absolute(file).lexically_normal().string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      address += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      address += escaped;
    }
  }
  return address;
}
