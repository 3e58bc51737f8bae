// PointerInput: where the pointers are, for screens that work the world itself rather than
// buttons (a drag that pans a view, a pinch that zooms it, a tap on the ground).
//
// The platform reports each pointer (the mouse, each finger) going down, moving and going up,
// in window pixels and in canvas units, and whether the press landed on a widget: a press on a
// button or panel belongs to the widgets, so a screen reading the world skips it. The mouse
// wheel is summed over the frame. Edges (down, up) and the wheel last one frame, as keys do;
// the mouse is tracked while it hovers too (not down), so a wheel zoom can aim at it.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class PointerInput {
 public:
  // The mouse's id; fingers have others. The mouse is kept while it hovers.
  static constexpr int kMouse = 0;

  struct Pointer {
    int id = 0;
    Vec2 canvas{0.0f};
    // 0..1 across and down the window, from the top left, as a camera's picture is.
    Vec2 window{0.0f};
    Vec2 canvasAtPress{0.0f};
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool onWidget = false;  // the press landed on a widget
  };

  // Pointers down now or released this frame, and the hovering mouse, in the order they were
  // first seen.
  static const std::vector<Pointer>& Pointers();
  static const Pointer* Find(int id);
  // Wheel steps this frame, positive away from the player (zoom in).
  static float Wheel();
  // Window width over height, for turning a pointer into a camera ray.
  static float WindowAspect();

  // Platform side.
  static void Press(int id, Vec2 canvas, Vec2 window, bool onWidget);
  static void Move(int id, Vec2 canvas, Vec2 window);
  static void Release(int id, Vec2 canvas, Vec2 window);
  static void Cancel(int id);
  static void AddWheel(float steps);
  static void SetWindowAspect(float aspect);
  static void EndFrame();
  static void Reset();
};

}  // namespace engine
