#include "game/level_play/countdown_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>

namespace {

// A component with its sign in front of at least two digits: 5 -> "05", -3 -> "-03".
std::string TwoDigits(int64_t value) {
  return fmt::format("{}{:02}", value < 0 ? "-" : "", std::llabs(value));
}

}  // namespace

std::string CountdownText(float seconds) {
  // Beyond a few thousand years the components are meaningless; keep the conversion defined.
  constexpr double kLimitMillis = 1e15;
  double scaled = static_cast<double>(seconds) * 1000.0;
  if (!std::isfinite(scaled)) scaled = 0.0;
  scaled = std::clamp(scaled, -kLimitMillis, kLimitMillis);
  const auto millis = static_cast<int64_t>(std::trunc(scaled));
  const int64_t minutes = (millis / 60000) % 60;
  const int64_t secs = (millis / 1000) % 60;
  return TwoDigits(minutes) + ":" + TwoDigits(secs);
}
