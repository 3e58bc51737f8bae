// BikeKeyboardControl: the bike input package's keyboard driver. While enabled it writes the
// control record's throttle (Vertical) and steering (Horizontal) axes from the arrow keys.
//
// It finds the record by the object name "gameScenario", as the input package does, rather
// than by type. The level controller disables it when the level is set up, because every key
// reaches the game through the on-screen widgets instead.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class controlHub;

class BikeKeyboardControl : public engine::Component {
 public:
  void Update() override;

 private:
  controlHub* FindHub();

  engine::Ref<controlHub> hub_;
};
