// RatingPrompt: when the rating prompt opens and what follows a rating.
//
// The prompt opens when the player comes back from a finished level straight to the level grid
// with a multiple of three levels unlocked and has not rated yet: the same moments at which the
// menu keeps its return-to-grid shortcut. A rating above three stars then offers the store
// page (the feedback panel); three or fewer thank the player.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class RatingPrompt : public engine::Component {
 public:
  // A rating above this many stars is offered the store page; the rest are thanked.
  static constexpr int kStoreRatingAbove = 3;
  // The player is asked again every this many unlocked levels, until they have rated.
  static constexpr int kAskEveryUnlocks = 3;

  engine::Ref<engine::GameObject> enjoyingPanel;
  engine::Ref<engine::GameObject> feedpanel;
  engine::Ref<engine::GameObject> thankuPanel;

  void OnCreate() override;

  // After a star button: the menu has lit the stars; this opens the next panel.
  void StarsGiven(int stars);
  // The thank-you panel's button closes the whole prompt.
  void CloseThanks();

  // A moment to ask for a rating: a multiple of `kAskEveryUnlocks` levels unlocked (none is no
  // moment) and no rating given yet. The menu keeps its return-to-grid shortcut at the same
  // moments.
  static bool IsRatingMoment(int32_t levelsUnlocked);
  // Back from a finished level straight to the level grid, at a rating moment.
  static bool ShouldOpen();
};
