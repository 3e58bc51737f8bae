// FlashOnce: a short pop-up (the coin pick-up flash, a crash's burst of flame) that switches
// itself off a moment after something switches it on, so each pick-up shows it again; through
// the object's DisableAnimation when it has one. It waits on real time, so a
// slowed level does not leave it hanging on screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace content {

class FlashOnce : public engine::Component {
 public:
  float seconds = 0.6f;

  void OnEnable() override;

 private:
  engine::Sequence HideLater(float after);
};

}  // namespace content
