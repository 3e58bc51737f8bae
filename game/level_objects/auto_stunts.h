// AutoStunts: a zone that starts a 360 flip by itself. The trick begins when a
// body leaves the zone (entering does nothing), whatever the bike's height or
// speed. The zone's flip is a set piece of its level, so when the ridden bike
// does take it, the bike camera shows it in its slow-motion stunt view.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Collider;
}

class LevelInPlay;

class AutoStunts : public engine::Component {
 public:
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void ShowInSlowMotion(const LevelInPlay& gameplay);
};
