// UIRect: where a widget sits on its canvas.
//
// Canvas coordinates are reference units of the 1280x720 canvas with the origin at the bottom
// left and y up. A rect's anchor is a point of its parent's area (0..1 on each axis, (0, 0) the
// bottom left); its position is the offset of its pivot from that point and lives in the
// object's transform (local x and y), so a position tween or any transform write moves the
// widget. Its scale is the transform's local scale and applies to its children too. The pivot
// is the point of the rect (0..1) that the position places.
//
// An object under a canvas without a UIRect (a plain grouping object) spans its parent's area,
// shifted by its local position.
//
// A canvas's own area is the part of the screen clear of notches and rounded corners (see
// Canvas::SafeArea): the 1280x720 reference area in a 16:9 window, and wider or taller than it
// in others, so a widget anchored to a corner sits at that corner of the real screen while one
// anchored to the centre stays where it is at 16:9.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;

class UIRect : public Component {
 public:
  // An axis-aligned area in canvas coordinates; `scale` is the accumulated widget scale.
  struct Area {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 scale{1.0f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Half-open, so two widgets that share an edge never both claim a point.
    bool Contains(const Vec2& p) const {
      return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
  };

  // Where the rect's extent comes from.
  enum class Stretch {
    None,         // its own size, placed by anchor, pivot and position
    Parent,       // its parent's whole area, shifted by its position: a group of widgets
    Screen,       // the whole screen, beyond notches too: a veil or a shade behind a dialog
    ScreenWidth,  // the screen's whole width, its own height placed as usual: a bar or a shade
                  // along the top or the bottom
    CoverScreen,  // the smallest area of its size's proportions that covers the whole screen,
                  // centred on it: a picture behind everything, which keeps its shape and loses
                  // what falls beyond the screen's edges
  };

  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100.0f, 100.0f};
  Stretch stretch = Stretch::None;

  Vec2 position() const;
  void SetPosition(const Vec2& p);
  Vec2 scale() const;
  void SetScale(const Vec2& s);

  // Sets anchor, pivot, position and size in one call (builders lay out widgets this way).
  void Place(const Vec2& anchorAndPivot, const Vec2& position, const Vec2& size);

  Area CanvasArea() const { return AreaOf(gameObject()); }
  // The area any object covers on its canvas (see the header comment).
  static Area AreaOf(const GameObject* object);
  // The canvas the object is drawn on (the nearest one above it, itself included), or nullptr.
  static Canvas* CanvasOf(const GameObject* object);
};

}  // namespace engine
