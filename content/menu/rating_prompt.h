// RatingPrompt: when the rating prompt opens and what follows a rating.
//
// The prompt opens when the player comes back from a finished level straight to the level grid
// with a multiple of three levels unlocked and has not rated yet: the same moments at which the
// menu keeps its return-to-grid shortcut. A rating above three stars then offers the store
// page (the feedback panel); three or fewer thank the player.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace content {

class RatingPrompt : public engine::Component {
 public:
  static constexpr int kStoreRatingAbove = 3;

  engine::Ref<engine::GameObject> enjoyingPanel;
  engine::Ref<engine::GameObject> feedpanel;
  engine::Ref<engine::GameObject> thankuPanel;

  void OnCreate() override;

  // After a star button: the menu has lit the stars; this opens the next panel.
  void StarsGiven(int stars);
  // The thank-you panel's button closes the whole prompt.
  void CloseThanks();

  static bool ShouldOpen();
};

}  // namespace content
