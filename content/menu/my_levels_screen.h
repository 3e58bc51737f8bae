// MyLevelsScreen: the main menu's screen of the levels the player made or imported.
#pragma once

namespace content {

class MyLevelsScreen {
 public:
  // Set on the way back from a ride started here: the next main menu opens on this screen.
  static inline bool openOnArrival = false;
};

}  // namespace content
