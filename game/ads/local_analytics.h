// LocalAnalytics: the app's analytics service. Each design event becomes one JSON line,
// {"time": "<UTC time, ISO 8601>", "name": "<event>"}, appended to analytics.jsonl in the data
// folder. Each line is written and flushed at once, so a crash loses no earlier event. When the
// file cannot be written the game goes on; the failure is logged once.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/ads/analytics_service.h"

class LocalAnalytics : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // The file in the data folder.
  LocalAnalytics();
  explicit LocalAnalytics(std::filesystem::path file);

  void LogDesignEvent(std::string_view name) override;
  const std::filesystem::path& file() const { return file_; }

  // One line of the file (without its newline) for an event at `unixMillis`.
  static std::string Line(std::string_view name, long long unixMillis);

 private:
  std::filesystem::path file_;
  bool failureLogged_ = false;
};
