/*
 * Shows the caption exactly while the lock overlay is inactive, writing only on a change.
 */
#include "content/menu/locked_caption.h"

#include "engine/core/game_object.h"

namespace content {

void LockedCaption::Follow() {
  if (!caption || !lockOverlay) return;
  const bool shown = !lockOverlay->activeSelf();
  if (caption->activeSelf() != shown) caption->SetActive(shown);
}

}  // namespace content
