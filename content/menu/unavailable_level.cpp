/*
 * Hold turns the button off and activates the lock overlay and notice where they are not active
 * yet.
 */
#include "content/menu/unavailable_level.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace content {

void UnavailableLevel::Hold() {
  if (button) button->interactable = false;
  if (lockOverlay && !lockOverlay->activeSelf()) lockOverlay->SetActive(true);
  if (notice && !notice->activeSelf()) notice->SetActive(true);
}

}  // namespace content
