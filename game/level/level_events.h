// LevelEvents: the gameplay scene's two static start events, declared apart from its controller
// so that the countdown hears the start without depending on the controller. `Gameplay`
// inherits them, so the game names them `Gameplay::OnTimeStart` (raised as the level objective
// shows and the countdown begins) and `Gameplay::disableCheckPoints` (subscribed by the
// checkpoint handler, never raised).
#pragma once

#include "engine/core/event.h"

struct LevelEvents {
  using StartTime = engine::Event<>;
  using DisableCheckPoints = engine::Event<>;

  static inline StartTime OnTimeStart;
  static inline DisableCheckPoints disableCheckPoints;
};
