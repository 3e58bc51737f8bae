// DailyRewardSchedule: the daily reward is paid once a day. The panel opens by itself when the
// menu starts on a day whose reward has not been claimed yet; opened again after a claim, it
// keeps its claim button locked and says when to come back. Days are counted in UTC, so
// travelling across time zones never grants a second reward within a few hours.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DailyRewardSchedule : public engine::Component {
 public:
  static constexpr const char* kReady = "CLAIM YOUR COINS!";
  static constexpr const char* kClaimed = "COME BACK TOMORROW";

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Text> status;

  void Start() override;
  // The home screen's reward button.
  void Open();
  // The claim button calls this after the menu has paid the reward.
  void Claimed();

  bool claimedToday() const;
  static int32_t Today();

 private:
  void Refresh();
};
