/*
 * Shows or hides the rating panel once, when the component is created, then sends the given stars
 * to one of two follow-up panels. The decision rests on the menu's static flag together with the
 * saved unlock count and rated mark.
 */
#include "game/front_end/rating_prompt.h"

#include "engine/ui/widget_helpers.h"
#include "game/front_end/main_menu.h"
#include "game/state/saved_state.h"

using engine::SetActive;

bool RatingPrompt::IsRatingMoment(int32_t levelsUnlocked) {
  // Counts 3, 6 and 9 pass and 4 does not; zero needs its own test because 0 % 3 is 0 too.
  return levelsUnlocked != 0 && levelsUnlocked % kAskEveryUnlocks == 0 &&
         SavedState::Read(SavedState::Rate) != 1;
}

bool RatingPrompt::ShouldOpen() {
  // Read before the menu's start decides whether to keep its return-to-grid flag.
  return MainMenu::Levelselectionbool &&
         IsRatingMoment(SavedState::Read(SavedState::LevelsUnlocked));
}

void RatingPrompt::OnCreate() {
  SetActive(enjoyingPanel, ShouldOpen());
}

void RatingPrompt::StarsGiven(int stars) {
  if (stars > kStoreRatingAbove)
    SetActive(feedpanel, true);
  else
    SetActive(thankuPanel, true);
}

void RatingPrompt::CloseThanks() {
  SetActive(thankuPanel, false);
  SetActive(enjoyingPanel, false);
}
