// MinimapView: a widget that shows the course from straight above, centred on `target` (the
// bike) and turned with its heading, with a dot for every shown MinimapMarker. The picture is
// made by the renderer; headless runs keep the widget and its markers as plain data.
//
// With a `camera` (an object carrying a Camera above the course, such as a follow camera set
// high over the bike) the map shows what that camera would see looking straight down: centred
// on the camera's follow target (or under the camera), turned with the camera's heading, as
// wide as its field of view covers from its height. That camera then feeds the map only; it
// never takes over the window.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class MinimapView : public Component {
 public:
  Ref<GameObject> target;
  Ref<GameObject> camera;
  float metresAcross = 120.0f;  // of the shown square
  bool turnWithTarget = true;   // the target's heading points up
};

}  // namespace engine
