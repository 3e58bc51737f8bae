// SpritePainter: draws the game's interface pictures in code (panels, buttons, icons, the
// splash art) onto an RGBA canvas and turns them into sprites.
//
// Shapes are anti-aliased: rounded rectangles and circles through their signed distance,
// polygons by 4x4 supersampling. Colours are straight (not premultiplied) RGBA in 0..1 and
// every shape is blended over what is already painted. Coordinates are pixels with y down
// from the top left, as the sprite's rows are stored.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Sprite;
}

namespace content {

class SpritePainter {
 public:
  SpritePainter(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // A top-to-bottom gradient over the whole canvas (replaces what was there).
  void FillVertical(const engine::Vec4& top, const engine::Vec4& bottom);
  // A rounded rectangle; `gradientTop`/`gradientBottom` shade it from its top to its bottom.
  void RoundedRect(engine::Vec2 min, engine::Vec2 max, float radius,
                   const engine::Vec4& gradientTop, const engine::Vec4& gradientBottom);
  // The outline of a rounded rectangle, `thickness` pixels wide, inside its edge.
  void RoundedFrame(engine::Vec2 min, engine::Vec2 max, float radius, float thickness,
                    const engine::Vec4& color);
  void Circle(engine::Vec2 centre, float radius, const engine::Vec4& color);
  void Ring(engine::Vec2 centre, float radius, float thickness, const engine::Vec4& color);
  // A filled polygon (any simple outline, convex or not), by the even-odd rule.
  void Polygon(const std::vector<engine::Vec2>& points, const engine::Vec4& color);
  // Fills everything below the outline y = top(x) (hills, a skyline), column by column.
  void FillBelow(const std::function<float(float x)>& top, const engine::Vec4& color);
  // A thick line with round ends.
  void Line(engine::Vec2 a, engine::Vec2 b, float thickness, const engine::Vec4& color);

  std::shared_ptr<const engine::Sprite> ToSprite(std::string name) const;

  // The colour at a pixel (tests and previews).
  engine::Vec4 At(int x, int y) const;

 private:
  // Blends `color` with coverage `alpha` (0..1) over pixel (x, y).
  void Blend(int x, int y, const engine::Vec4& color, float alpha);
  template <class Coverage>
  void PaintArea(engine::Vec2 min, engine::Vec2 max, const Coverage& coverage);

  int width_;
  int height_;
  std::vector<engine::Vec4> pixels_;
};

}  // namespace content
