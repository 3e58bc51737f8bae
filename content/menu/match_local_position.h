// MatchLocalPosition: keeps its object's local position equal to another object's, so the
// garage's riders slide in together with the bikes they sit on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace content {

class MatchLocalPosition : public engine::Component {
 public:
  engine::Ref<engine::GameObject> source;

  void LateUpdate() override;
};

}  // namespace content
