// DailyRewardSchedule: opens the daily-reward panel when the menu starts on a day on which the
// reward has not been claimed yet, and remembers the day of each claim. Days are counted in
// UTC, so travelling across time zones never grants a second reward within a few hours.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace content {

class DailyRewardSchedule : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;

  void Start() override;
  // The claim button calls this after the menu has paid the reward.
  void Claimed();

  static int32_t Today();
};

}  // namespace content
