// AnimatorPass: the scene's IK pass. After the frame's updates and sequences, it runs the IK
// pass of every enabled animator on an active object, in the order they were first enabled.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_system.h"

namespace engine {

class Animator;

class AnimatorPass : public SceneSystem {
 public:
  void Register(Animator* animator);
  void AfterUpdate() override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
