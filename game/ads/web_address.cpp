/*
 * Tests an address by length, scheme, host start and characters, without parsing it further.
 */
#include "game/ads/web_address.h"

#include <cctype>
#include <cstddef>

namespace {

constexpr size_t kMaxAddressLength = 2048;

// Lowers only `s`, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsPlainWebAddress(std::string_view url) {
  if (url.size() > kMaxAddressLength) return false;
  size_t schemeLength = StartsWithNoCase(url, "https://")  ? 8
                        : StartsWithNoCase(url, "http://") ? 7
                                                           : 0;
  if (schemeLength == 0 || url.size() == schemeLength) return false;
  if (url[schemeLength] == '/') return false;  // no host
  for (char c : url)
    if (c <= ' ' || c > '~') return false;
  return true;
}
