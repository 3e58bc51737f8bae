// AutoStunts: a zone that starts a 360 flip by itself. The trick begins when a
// body leaves the zone (entering does nothing), whatever the bike's height or
// speed.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Collider;
}

class AutoStunts : public engine::Component {
 public:
  void OnTriggerExit(engine::Collider* other) override;
};
