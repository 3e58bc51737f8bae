/*
 * Maps between window pixels and the 1280x720 canvas area, and gathers canvases and their objects
 * in drawing order. FitTo supplies the scale and centring offset that both point conversions,
 * ScreenArea and SafeArea use, so they agree on one mapping. InDrawOrder sorts a scene's canvases,
 * and ObjectsInDrawOrder walks the hierarchy under one of them.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"

namespace engine {

namespace {

// A canvas nested in another is drawn on its own, so the walk stops at it.
void CollectActive(GameObject* object, std::vector<GameObject*>& out, bool isRoot) {
  // Returning here drops the whole subtree, not just this object.
  if (!object->activeInHierarchy() || object->destroyPending()) return;
  if (!isRoot && object->GetComponent<Canvas>()) return;
  out.push_back(object);
  for (Transform* child : object->transform()->children())
    CollectActive(child->gameObject(), out, false);
}

}  // namespace

Canvas::Fit Canvas::FitTo(int windowWidth, int windowHeight) {
  // Sizes below 1 count as 1, which keeps the scale above zero for the callers that divide by it.
  float w = static_cast<float>(std::max(windowWidth, 1));
  float h = static_cast<float>(std::max(windowHeight, 1));
  float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  Vec2 used(kReferenceWidth * scale, kReferenceHeight * scale);
  // A 1600x720 window gives min(1.25, 1) = 1 and an offset of (160, 0).
  return {scale, (Vec2(w, h) - used) * 0.5f};
}

Vec2 Canvas::WindowToCanvas(const Vec2& windowPixel, int windowWidth, int windowHeight) {
  Fit fit = FitTo(windowWidth, windowHeight);
  float flippedY = static_cast<float>(std::max(windowHeight, 1)) - windowPixel.y;
  return (Vec2(windowPixel.x, flippedY) - fit.offset) / fit.scale;
}

Vec2 Canvas::CanvasToWindow(const Vec2& canvasPoint, int windowWidth, int windowHeight) {
  Fit fit = FitTo(windowWidth, windowHeight);
  Vec2 p = fit.offset + canvasPoint * fit.scale;
  return {p.x, static_cast<float>(std::max(windowHeight, 1)) - p.y};
}

UIRect::Area Canvas::ScreenArea(const ScreenShape& screen) {
  const Fit fit = FitTo(screen.width, screen.height);
  const Vec2 window(static_cast<float>(std::max(screen.width, 1)),
                    static_cast<float>(std::max(screen.height, 1)));
  // Inverts the fit at both window corners: at 1600x720, x runs from -160 to 1440.
  return {-fit.offset / fit.scale, (window - fit.offset) / fit.scale, Vec2(1.0f)};
}

namespace {

float SaneInset(float pixels, int side) {
  if (!std::isfinite(pixels) || pixels < 0.0f) return 0.0f;
  // Opposite insets together take at most two thirds, so the safe area cannot turn inside out.
  return std::min(pixels, static_cast<float>(std::max(side, 1)) / 3.0f);
}

}  // namespace

UIRect::Area Canvas::SafeArea(const ScreenShape& screen) {
  const float scale = FitTo(screen.width, screen.height).scale;
  UIRect::Area area = ScreenArea(screen);
  // Insets are in window pixels, hence the division; y points up, so the bottom inset raises min.
  area.min += Vec2(SaneInset(screen.insetLeft, screen.width),
                   SaneInset(screen.insetBottom, screen.height)) /
              scale;
  area.max -=
      Vec2(SaneInset(screen.insetRight, screen.width), SaneInset(screen.insetTop, screen.height)) /
      scale;
  return area;
}

const ScreenShape& Canvas::CurrentScreen() {
  // Static, so the returned reference outlives the call.
  static const ScreenShape kNoWindow;
  const Runtime* runtime = Runtime::Current();
  return runtime ? runtime->screen() : kNoWindow;
}

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) {
  std::vector<Canvas*> out;
  for (auto& o : scene.objects()) {
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) out.push_back(c);
  }
  // Stability keeps canvases of equal sortingOrder in the order of scene.objects().
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

std::vector<GameObject*> Canvas::ObjectsInDrawOrder() const {
  std::vector<GameObject*> out;
  CollectActive(gameObject(), out, true);
  return out;
}

}  // namespace engine
