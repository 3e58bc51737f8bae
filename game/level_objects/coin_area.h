// CoinArea: a group of pick-ups shown only while a body is inside the area.
//
// A body entering the area's trigger volume switches its direct children on,
// one per frame in child order (the first at once); a body leaving switches
// them off the same way. Every enter and leave runs its own pass alongside any
// still running, so each child ends as the last pass to reach it left it, and
// re-entering brings back coins that were collected.
#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class Collider;
}

class CoinArea : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  engine::Sequence SetChildrenActive(bool active);
};
