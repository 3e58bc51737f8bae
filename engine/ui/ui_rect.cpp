/*
 * Works out where a widget lies in canvas coordinates. Nothing is cached: AreaOf climbs to the
 * canvas on every call, then places each object inside its parent's area on the way back down, so
 * a changed transform or rect shows in the next call. ScreenSpan has the last word for rects that
 * follow the screen.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <optional>

#include "engine/ui/canvas.h"

namespace engine {

namespace {

UIRect::Area WholeCanvas() {
  return Canvas::SafeArea(Canvas::CurrentScreen());
}

// The area of a rect that takes its extent from the screen, or nothing for one that does not.
std::optional<UIRect::Area> ScreenSpan(const UIRect& rect, const UIRect::Area& placed) {
  const UIRect::Area screen = Canvas::ScreenArea(Canvas::CurrentScreen());
  switch (rect.stretch) {
    case UIRect::Stretch::Screen:
      // The placed scale is kept in every case, so children still inherit it although the extent
      // ignores it.
      return UIRect::Area{screen.min, screen.max, placed.scale};
    case UIRect::Stretch::ScreenWidth:
      return UIRect::Area{Vec2(screen.min.x, placed.min.y), Vec2(screen.max.x, placed.max.y),
                          placed.scale};
    case UIRect::Stretch::CoverScreen: {
      // The larger ratio wins, so both axes are covered: a 100x100 size on a 1280x720 screen grows
      // 12.8 times to 1280x1280, with 280 cut off above and below. The tiny minimum avoids
      // dividing by zero.
      const Vec2 shape = glm::max(rect.size, Vec2(1e-3f));
      const float grow = std::max(screen.size().x / shape.x, screen.size().y / shape.y);
      const Vec2 half = shape * grow * 0.5f;
      return UIRect::Area{screen.center() - half, screen.center() + half, placed.scale};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

Vec2 UIRect::position() const {
  Vec3 p = transform()->localPosition();
  return {p.x, p.y};
}

void UIRect::SetPosition(const Vec2& p) {
  Vec3 local = transform()->localPosition();
  // Keeps local z, which the 2D layout doesn't own.
  transform()->SetLocalPosition(Vec3(p.x, p.y, local.z));
}

Vec2 UIRect::scale() const {
  Vec3 s = transform()->localScale();
  return {s.x, s.y};
}

void UIRect::SetScale(const Vec2& s) {
  Vec3 local = transform()->localScale();
  transform()->SetLocalScale(Vec3(s.x, s.y, local.z));
}

void UIRect::Place(const Vec2& anchorAndPivot, const Vec2& position, const Vec2& newSize) {
  anchor = anchorAndPivot;
  pivot = anchorAndPivot;
  size = newSize;
  SetPosition(position);
}

UIRect::Area UIRect::AreaOf(const GameObject* object) {
  // Ends the recursion. A canvas object's own transform and rect play no part.
  if (!object || object->GetComponent<Canvas>()) return WholeCanvas();
  const Transform* parent = object->transform()->parent();
  Area outer = parent ? AreaOf(parent->gameObject()) : WholeCanvas();
  Vec3 local = object->transform()->localPosition();
  Vec3 localScale = object->transform()->localScale();
  // The offset is scaled by the parents only; the object's own scale affects its size and its
  // children.
  Vec2 offset = Vec2(local.x, local.y) * outer.scale;
  Vec2 scale = outer.scale * Vec2(localScale.x, localScale.y);

  const UIRect* rect = object->GetComponent<UIRect>();
  if (!rect || rect->stretch == Stretch::Parent)
    return {outer.min + offset, outer.max + offset, scale};

  Vec2 anchorPoint = outer.min + rect->anchor * outer.size();
  Vec2 pivotPoint = anchorPoint + offset;
  Vec2 scaledSize = rect->size * scale;
  // With anchor and pivot (1, 1), position (-20, -20) and size 100x50 in a 1280x720 parent at
  // scale 1, the pivot lands on (1260, 700) and the area runs from (1160, 650) to (1260, 700).
  Vec2 min = pivotPoint - rect->pivot * scaledSize;
  Area area{min, min + scaledSize, scale};
  // A negative scale mirrors the rect; keep min below max so hit tests still work.
  if (area.min.x > area.max.x) std::swap(area.min.x, area.max.x);
  if (area.min.y > area.max.y) std::swap(area.min.y, area.max.y);
  return ScreenSpan(*rect, area).value_or(area);
}

Canvas* UIRect::CanvasOf(const GameObject* object) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
