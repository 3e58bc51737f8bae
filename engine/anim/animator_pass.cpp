#include "engine/anim/animator_pass.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace engine {

void AnimatorPass::Register(Animator* animator) {
  for (const Ref<Animator>& a : animators_)
    if (a == animator) return;
  animators_.emplace_back(animator);
}

void AnimatorPass::AfterUpdate() {
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  // A receiver may enable another animator during the pass; it joins next frame.
  std::vector<Ref<Animator>> snapshot = animators_;
  for (const Ref<Animator>& a : snapshot)
    if (Animator* animator = a.get(); animator && animator->isActiveAndEnabled())
      animator->RunIKPass();
}

}  // namespace engine
