// ResetCheckPoint: a respawn point of a level. Its object's position and local Euler angles are
// the pose a revived bike is put back in; a bike that rides through its trigger volume makes it
// that bike's current reset point (the latest one entered wins).
#pragma once

#include "engine/core/component.h"

class ResetCheckPoint : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};
