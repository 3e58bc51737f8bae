/*
 * Decides from the saved progress whether the rating panel opens, then sends the star count to one
 * of two follow-up panels.
 */
#include "content/menu/rating_prompt.h"

#include "engine/ui/widget_helpers.h"
#include "game/front_end/main_menu.h"
#include "game/state/saved_state.h"

namespace content {

using engine::SetActive;

bool RatingPrompt::ShouldOpen() {
  // Read before the menu's start decides whether to keep its return-to-grid flag.
  int32_t unlocked = SavedState::Read(SavedState::LevelsUnlocked);
  // Zero needs its own test because 0 % 3 is 0 as well; 3, 6 and 9 qualify.
  return MainMenu::Levelselectionbool && unlocked != 0 && unlocked % 3 == 0 &&
         SavedState::Read(SavedState::Rate) != 1;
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

}  // namespace content
