// hazard::LevelFail: a fail zone. Any physical body entering it raises the
// crash flag of the control record; the zone does not end the attempt itself,
// Gameplay does so on its next frame (once, and only in a regular level still
// being played). It lives in its own namespace so it is never mistaken for
// Gameplay's LevelFail operation.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Collider;
}

namespace hazard {

class LevelFail : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace hazard
