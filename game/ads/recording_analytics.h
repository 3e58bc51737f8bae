// RecordingAnalytics: the analytics service of tests and headless runs; keeps every design
// event's name in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/ads/analytics_service.h"

class RecordingAnalytics : public AnalyticsService {
 public:
  void LogDesignEvent(std::string_view name) override { events_.emplace_back(name); }

  const std::vector<std::string>& events() const { return events_; }
  int Count(std::string_view name) const;
  void Clear() { events_.clear(); }

 private:
  std::vector<std::string> events_;
};
