// OnFallDeath: a fall zone below the course. The bike falling into it loses the
// attempt when it has not yet entered a reset point; after one, the revive
// offer opens and the game freezes (time scale 0) until the player answers. Both go
// through the attempt's outcome, so a fall after the attempt has ended changes nothing.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Collider;
}

class OnFallDeath : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};
