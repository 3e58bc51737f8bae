#include "content/gameplay/flash_once.h"

#include "engine/core/game_object.h"

namespace content {

void FlashOnce::OnEnable() {
  StartSequence(HideLater(seconds), "HideLater");
}

engine::Sequence FlashOnce::HideLater(float after) {
  co_await engine::WaitRealtime(after);
  gameObject()->SetActive(false);
}

}  // namespace content
