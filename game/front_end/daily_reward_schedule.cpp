/*
 * Compares the saved day number of the last claim with today's, and from that one test decides
 * whether the panel opens by itself, whether the claim button can be pressed and which text shows.
 */
#include "game/front_end/daily_reward_schedule.h"

#include <chrono>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/state/saved_state.h"

int32_t DailyRewardSchedule::Today() {
  auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int32_t>(days.time_since_epoch().count());
}

bool DailyRewardSchedule::claimedToday() const {
  return SavedState::Read(SavedState::DailyRewardDay) == Today();
}

void DailyRewardSchedule::Start() {
  if (!claimedToday()) Open();
}

void DailyRewardSchedule::Open() {
  if (panel) panel->SetActive(true);
  Refresh();
}

void DailyRewardSchedule::Claimed() {
  // Must come before Refresh, which reads the day back to lock the button.
  SavedState::Write(SavedState::DailyRewardDay, Today());
  Refresh();
}

void DailyRewardSchedule::Refresh() {
  bool ready = !claimedToday();
  if (claimButton) claimButton->interactable = ready;
  if (status) status->text = ready ? kReady : kClaimed;
}
