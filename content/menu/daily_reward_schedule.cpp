/*
 * Compares the saved claim day with today's day number to decide whether the reward panel opens.
 */
#include "content/menu/daily_reward_schedule.h"

#include <chrono>

#include "game/state/saved_state.h"

namespace content {

int32_t DailyRewardSchedule::Today() {
  // Whole days since 1970-01-01, rounded down: 36 hours after it gives 1.
  auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int32_t>(days.time_since_epoch().count());
}

void DailyRewardSchedule::Start() {
  if (panel) panel->SetActive(SavedState::Read(SavedState::DailyRewardDay) != Today());
}

void DailyRewardSchedule::Claimed() {
  SavedState::Write(SavedState::DailyRewardDay, Today());
}

}  // namespace content
