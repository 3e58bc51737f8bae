/*
 * Finds the widget under a point and remembers which button each pointer is holding. TopmostTarget
 * does the search, HitTest turns its result into a pressable button, and Press, Release and
 * Reachable all build on HitTest. A pointer's entry in held_ lives from a successful Press until
 * Release, Cancel or ReleaseAll takes it out, and each of these removes the entry before it calls
 * PointerUp.
 */
#include "engine/ui/pointer_dispatcher.h"

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// An enabled button counts even when it can't be pressed, so a locked button still blocks what
// lies beneath it. A disabled one falls through to the image test.
bool TakesPointers(const GameObject* object) {
  if (auto* b = object->GetComponent<Button>(); b && b->enabled()) return true;
  auto* image = object->GetComponent<Image>();
  return image && image->enabled() && image->raycastTarget;
}

}  // namespace

GameObject* PointerDispatcher::TopmostTarget(const Vec2& canvasPoint,
                                             const std::vector<Scene*>& layers) {
  // Layers, canvases and objects are all listed in drawing order, so walking each backwards meets
  // the last drawn first, and the first match wins.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (!*layer) continue;
    std::vector<Canvas*> canvases = Canvas::InDrawOrder(**layer);
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
      std::vector<GameObject*> objects = (*c)->ObjectsInDrawOrder();
      for (auto o = objects.rbegin(); o != objects.rend(); ++o)
        if (TakesPointers(*o) && UIRect::AreaOf(*o).Contains(canvasPoint)) return *o;
    }
  }
  return nullptr;
}

Button* PointerDispatcher::HitTest(const Vec2& canvasPoint, const std::vector<Scene*>& layers) {
  GameObject* target = TopmostTarget(canvasPoint, layers);
  if (!target) return nullptr;
  // The target may be a picture inside the button, hence the search through parents. A miss
  // returns nullptr without trying lower widgets.
  Button* button = target->GetComponentInParent<Button>();
  return button && button->CanBePressed() ? button : nullptr;
}

bool PointerDispatcher::Reachable(const Button* button, const std::vector<Scene*>& layers) {
  if (!button || !button->CanBePressed()) return false;
  return HitTest(UIRect::AreaOf(button->gameObject()).center(), layers) == button;
}

Button* PointerDispatcher::Press(int pointerId, const Vec2& canvasPoint,
                                 const std::vector<Scene*>& layers) {
  // A pointer that is already down (a missed release) lets go first, so nothing stays stuck.
  if (held_.count(pointerId)) Release(pointerId, canvasPoint, layers);
  Button* button = HitTest(canvasPoint, layers);
  if (!button || !button->PointerDown(pointerId)) return nullptr;
  held_[pointerId] = Ref<Button>(button);
  return button;
}

void PointerDispatcher::Release(int pointerId, const Vec2& canvasPoint,
                                const std::vector<Scene*>& layers) {
  auto it = held_.find(pointerId);
  if (it == held_.end()) return;
  Button* button = it->second.get();
  // Erased before PointerUp, so a click handler that calls back into the dispatcher finds this
  // pointer already free.
  held_.erase(it);
  if (!button) return;
  bool over = HitTest(canvasPoint, layers) == button;
  button->PointerUp(pointerId, over);
}

void PointerDispatcher::Cancel(int pointerId) {
  auto it = held_.find(pointerId);
  if (it == held_.end()) return;
  Ref<Button> button = std::move(it->second);
  held_.erase(it);
  if (button) button->PointerUp(pointerId, false);
}

void PointerDispatcher::ReleaseAll() {
  // The map is emptied first, so a button's reaction that presses or releases pointers can't
  // disturb this loop.
  auto held = std::move(held_);
  held_.clear();
  for (auto& [pointer, ref] : held)
    if (Button* b = ref.get()) b->PointerUp(pointer, false);
}

Button* PointerDispatcher::HeldBy(int pointerId) const {
  auto it = held_.find(pointerId);
  return it == held_.end() ? nullptr : it->second.get();
}

}  // namespace engine
