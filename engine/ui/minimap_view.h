// MinimapView: a widget that shows the course from straight above, centred on `target` (the
// bike) and turned with its heading, with a dot for every shown MinimapMarker. The picture is
// made by the renderer; headless runs keep the widget and its markers as plain data.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class MinimapView : public Component {
 public:
  Ref<GameObject> target;
  float metresAcross = 120.0f;  // of the shown square
  bool turnWithTarget = true;   // the target's heading points up
};

}  // namespace engine
