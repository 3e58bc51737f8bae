// AnalyticsService: the design events the game reports ("LevelStarted_12", "MainMenu", ...).
// Fire-and-forget, like the advertising requests.
#pragma once

#include <string_view>

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void LogDesignEvent(std::string_view name) = 0;
};
