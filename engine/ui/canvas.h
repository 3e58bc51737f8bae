// Canvas: the root of a set of widgets, laid out on a 1280x720 reference area.
//
// The reference area is scaled to the window keeping its aspect (the largest scale at which it
// fits, centred, with bars on the other axis). Canvas coordinates have y up from the bottom
// left; window pixels have y down from the top left, as windowing systems report them.
// Canvases of one scene are drawn in `sortingOrder`, then creation order; later ones lie on top,
// and within a canvas later widgets (depth first, children in order) lie on top of earlier ones.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

  // A window wider or taller than 16:9 shows more canvas than the reference area (bars of it
  // at the sides or at the top and bottom). A widget this size, centred, covers the whole
  // window at any aspect from 8:9 to 32:9 (phones on their side, 4:3 tablets, 21:9 monitors):
  // the size of a veil that dims everything behind a dialog.
  static constexpr float kCoverWidth = 2.0f * kReferenceWidth;
  static constexpr float kCoverHeight = 2.0f * kReferenceHeight;

  int sortingOrder = 0;

  // How the reference area maps to a window: pixel = offset + canvas * scale (before the y flip).
  struct Fit {
    float scale = 1.0f;
    Vec2 offset{0.0f};
  };
  static Fit FitTo(int windowWidth, int windowHeight);
  static Vec2 WindowToCanvas(const Vec2& windowPixel, int windowWidth, int windowHeight);
  static Vec2 CanvasToWindow(const Vec2& canvasPoint, int windowWidth, int windowHeight);

  // The scene's canvases on active objects, in drawing order (bottom first).
  static std::vector<Canvas*> InDrawOrder(const Scene& scene);
  // The active objects of this canvas in drawing order (bottom first), the canvas's own object
  // first.
  std::vector<GameObject*> ObjectsInDrawOrder() const;
};

}  // namespace engine
