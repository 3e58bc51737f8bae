// MinimapMarker: the mark an object leaves on the minimap (a checkpoint, the bike). The
// minimap draws every shown marker of active objects at the object's position, as a dot of
// `color` and `size` pixels; hiding a marker leaves the object itself alone.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class MinimapMarker : public Component {
 public:
  Color color{1.0f, 0.85f, 0.1f, 1.0f};
  float size = 12.0f;

  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }
  void SetShown(bool shown) { shown_ = shown; }
  bool isShown() const { return shown_; }

 private:
  bool shown_ = true;
};

}  // namespace engine
