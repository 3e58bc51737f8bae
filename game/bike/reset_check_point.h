// ResetCheckPoint: a respawn point. The bike entering its trigger volume makes
// it the bike's current reset point, where a revive puts the bike back (its
// position and local Euler angles); the latest one entered wins.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Collider;
}

class ResetCheckPoint : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};
