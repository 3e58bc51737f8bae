/*
 * Hides the whole object, not just this component.
 */
#include "game/level_objects/disable_animation.h"

#include "engine/core/game_object.h"

void DisableAnimation::DisableMeAnim() {
  gameObject()->SetActive(false);
}
