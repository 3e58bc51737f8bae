#include "content/gameplay/flash_once.h"

#include "engine/core/game_object.h"
#include "game/level_objects/disable_animation.h"

namespace content {

void FlashOnce::OnEnable() {
  StartSequence(HideLater(seconds), "HideLater");
}

engine::Sequence FlashOnce::HideLater(float after) {
  co_await engine::WaitRealtime(after);
  // The end of the flash is its animation's end: the object's own DisableAnimation, when it
  // has one, switches it off as an animation event would.
  if (auto* end = GetComponent<DisableAnimation>())
    end->DisableMeAnim();
  else
    gameObject()->SetActive(false);
}

}  // namespace content
