/*
 * Counts exact, case-sensitive matches; a name never logged gives 0.
 */
#include "game/ads/recording_analytics.h"

#include <algorithm>

int RecordingAnalytics::Count(std::string_view name) const {
  return static_cast<int>(std::count(events_.begin(), events_.end(), name));
}
