// Canvas: the root of a set of widgets, laid out on a 1280x720 reference area.
//
// The reference area is scaled to the window keeping its aspect (the largest scale at which it
// fits, centred); a window of another aspect shows more canvas beside it or above and below it,
// and the canvas's widgets hang from the whole of what the screen shows (less its notches), so
// the edges of the canvas are the edges of the screen. Canvas coordinates have y up from the
// bottom left; window pixels have y down from the top left, as windowing systems report them.
// Canvases of one scene are drawn in `sortingOrder`, then creation order; later ones lie on top,
// and within a canvas later widgets (depth first, children in order) lie on top of earlier ones.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

  int sortingOrder = 0;

  // How the reference area maps to a window: pixel = offset + canvas * scale (before the y flip).
  struct Fit {
    float scale = 1.0f;
    Vec2 offset{0.0f};
  };
  static Fit FitTo(int windowWidth, int windowHeight);
  static Vec2 WindowToCanvas(const Vec2& windowPixel, int windowWidth, int windowHeight);
  static Vec2 CanvasToWindow(const Vec2& canvasPoint, int windowWidth, int windowHeight);

  // The part of the canvas a screen shows, and the part of that clear of its insets (notches,
  // rounded corners; each inset kept to a third of the screen, and one that is not a number
  // or negative counts as none).
  static UIRect::Area ScreenArea(const ScreenShape& screen);
  static UIRect::Area SafeArea(const ScreenShape& screen);
  // The running game's screen (the default 1280x720 one without a runtime).
  static const ScreenShape& CurrentScreen();

  // The scene's canvases on active objects, in drawing order (bottom first).
  static std::vector<Canvas*> InDrawOrder(const Scene& scene);
  // The active objects of this canvas in drawing order (bottom first), the canvas's own object
  // first.
  std::vector<GameObject*> ObjectsInDrawOrder() const;
};

}  // namespace engine
