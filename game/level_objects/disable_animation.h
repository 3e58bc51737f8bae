// DisableAnimation: lets an animation switch off its own object when it has played out (bound
// to an animation event in the scene; nothing in the code calls it).
#pragma once

#include "engine/core/component.h"

class DisableAnimation : public engine::Component {
 public:
  void DisableMeAnim();
};
