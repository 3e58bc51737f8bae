// LevelChoice: which level file the gameplay scene is built for.
//
// It reads the saved "LevelSelected". A level whose file is missing or broken cannot be
// played; rather than building an empty course (which the objective rule would never finish,
// or a countdown would fail for no reason), the scene plays the first level that did load and
// says so in the log. The saved choice is corrected too, so the menus and a restart agree
// with what is on screen.
#pragma once

#include "content/levels/level_catalogue.h"

namespace content {

class LevelChoice {
 public:
  // The number to play, or -1 when no level at all loaded.
  static int Resolve(const LevelCatalogue& catalogue);
};

}  // namespace content
