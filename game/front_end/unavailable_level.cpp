/*
 * Reapplies the locked look at start and in every late update, activating overlay and notice only
 * when inactive.
 */
#include "game/front_end/unavailable_level.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

void UnavailableLevel::Hold() {
  if (button) button->interactable = false;
  if (lockOverlay && !lockOverlay->activeSelf()) lockOverlay->SetActive(true);
  if (notice && !notice->activeSelf()) notice->SetActive(true);
}
