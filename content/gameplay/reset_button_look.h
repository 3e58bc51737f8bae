// ResetButtonLook: shows on the reset button what the bike camera says of the reset: dimmed and
// locked while it cannot be taken (its cooldown, a crashed bike), and with a gold glow behind it
// that beats once the bike has been stuck long enough that the player should be shown the way
// out.
#pragma once

#include "engine/core/component.h"

class BikeCamera;

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace content {

class ResetButtonLook : public engine::Component {
 public:
  // Beats a second while the reset is suggested: quick enough to catch the eye, slow enough
  // not to flicker.
  static constexpr float kPulsesPerSecond = 1.6f;

  BikeCamera* camera = nullptr;
  // Behind the button, a little larger; hidden unless the reset is suggested.
  engine::Image* glow = nullptr;

  void OnCreate() override;
  void Update() override;

 private:
  engine::Button* button_ = nullptr;
  engine::Image* face_ = nullptr;
};

}  // namespace content
