/*
 * Turns an event name into one line of JSON and appends it to a file. LogDesignEvent reads the
 * clock, Line builds the text with IsoTime's time stamp, and SafeFile does the writing. A failed
 * append costs that event but is not reported to the caller.
 */
#include "game/ads/local_analytics.h"

#include <fmt/format.h>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/safe_file.h"

namespace {

// Expects a time from 1970 on. Whole seconds give the date and the remainder the fraction: 1500
// becomes 1970-01-01T00:00:01.500Z.
std::string IsoTime(long long unixMillis) {
  std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                     utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                     unixMillis % 1000);
}

long long NowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

LocalAnalytics::LocalAnalytics() : LocalAnalytics(engine::Paths::DataDir() / kFileName) {}

LocalAnalytics::LocalAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

std::string LocalAnalytics::Line(std::string_view name, long long unixMillis) {
  // The library keeps object keys sorted, so "name" precedes "time" in the text. A newline inside
  // a name is escaped, which keeps one event on one line.
  nlohmann::json line{{"time", IsoTime(unixMillis)}, {"name", std::string(name)}};
  // Names come from the game, but a stray byte must not cost the event: replace, not throw.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalAnalytics::LogDesignEvent(std::string_view name) {
  std::string why;
  if (engine::SafeFile::Append(file_, Line(name, NowMillis()) + '\n', &why)) return;
  // The flag is never cleared, so later failures are silent, though each event still tries to
  // append.
  if (!failureLogged_)
    engine::Log::Warning("analytics: cannot append to " + file_.string() + " (" + why +
                         "); design events are not saved");
  failureLogged_ = true;
}
