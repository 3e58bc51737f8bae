#include "content/menu/rating_prompt.h"

#include "game/front_end/main_menu.h"
#include "game/state/saved_state.h"

namespace content {

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

bool RatingPrompt::ShouldOpen() {
  // Read before the menu's start decides whether to keep its return-to-grid flag.
  int32_t unlocked = SavedState::Read(SavedState::LevelsUnlocked);
  return MainMenu::Levelselectionbool && unlocked != 0 && unlocked % 3 == 0 &&
         SavedState::Read(SavedState::Rate) != 1;
}

void RatingPrompt::OnCreate() {
  Show(enjoyingPanel, ShouldOpen());
}

void RatingPrompt::StarsGiven(int stars) {
  if (stars > kStoreRatingAbove)
    Show(feedpanel, true);
  else
    Show(thankuPanel, true);
}

void RatingPrompt::CloseThanks() {
  Show(thankuPanel, false);
  Show(enjoyingPanel, false);
}

}  // namespace content
