// WatchVideoWrapper: the rewarded-video entry points of older screens. Every operation is
// deliberately inert: the revive and double-coins buttons of the level play their videos
// themselves, and a second path here would grant their rewards twice.
#pragma once

#include "engine/core/component.h"

class WatchVideoWrapper : public engine::Component {
 public:
  void WatchVideoBonusClicked() {}
  void WatchVideoToContinue() {}
  void WatchVideoToPlayBonusLevel() {}
  void WatchVideoToContinueAfterLevelFail() {}
};
