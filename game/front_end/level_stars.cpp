#include "game/front_end/level_stars.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/state/saved_state.h"

int LevelStars::earned() const {
  return StarRating::Stars(SavedState::BestTime(level), levelSeconds, starTimes);
}

void LevelStars::OnEnable() {
  Refresh(true);
}

void LevelStars::LateUpdate() {
  Refresh(false);
}

void LevelStars::Refresh(bool force) {
  // The grid unlocks entries as it opens; follow the lock rather than own a second copy of the
  // unlocking rule.
  const bool locked = lockOverlay && lockOverlay->activeSelf();
  const int best = SavedState::BestTime(level);
  if (!force && best == shownFor_ && locked == shownLocked_) return;
  shownFor_ = best;
  shownLocked_ = locked;
  for (engine::Image* star : stars.stars)
    if (star) star->gameObject()->SetActive(!locked);
  stars.Show(earned());
}
