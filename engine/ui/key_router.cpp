/*
 * Finds the button bound to a key and presses and releases it under a pointer id made from the
 * key. Press records the button in held_, and Release works from that record instead of searching
 * again, so it reaches the same button even if bindings or layers have changed since.
 */
#include "engine/ui/key_router.h"

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/pointer_dispatcher.h"

namespace engine {

namespace {

// The offset keeps key ids apart from small pointer ids, as a button counts its holders by id
// alone.
int PointerOf(Key key) {
  return KeyRouter::kFirstKeyPointer + static_cast<int>(key);
}

}  // namespace

Button* KeyRouter::BoundButton(Key key, const std::vector<Scene*>& layers) {
  if (key == Key::Unknown) return nullptr;
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (!*layer) continue;
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder(**layer);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
      const std::vector<GameObject*> objects = (*canvas)->ObjectsInDrawOrder();
      for (auto o = objects.rbegin(); o != objects.rend(); ++o) {
        const KeyBinding* binding = (*o)->GetComponent<KeyBinding>();
        if (!binding || !binding->enabled() || binding->key != key) continue;
        Button* button = (*o)->GetComponent<Button>();
        // A bound button that is missing, covered or not pressable doesn't end the search; a lower
        // one with the same key may still be reachable.
        if (PointerDispatcher::Reachable(button, layers)) return button;
      }
    }
  }
  return nullptr;
}

Button* KeyRouter::Press(Key key, const std::vector<Scene*>& layers) {
  if (HeldBy(key)) return nullptr;  // already down (a second report of the same key)
  Button* button = BoundButton(key, layers);
  if (!button || !button->PointerDown(PointerOf(key))) return nullptr;
  held_[PointerOf(key)] = button;
  return button;
}

void KeyRouter::Release(Key key) {
  auto it = held_.find(PointerOf(key));
  if (it == held_.end()) return;
  // Copied and erased before PointerUp, whose handlers may call back into this router and change
  // held_.
  Ref<Button> button = it->second;
  held_.erase(it);
  if (button) button->PointerUp(PointerOf(key), true);
}

void KeyRouter::ReleaseAll() {
  // The handlers run over a moved-out map, so changes they make to held_ can't upset the loop.
  // Passing false releases without clicking.
  auto held = std::move(held_);
  held_.clear();
  for (auto& [pointer, button] : held)
    if (button) button->PointerUp(pointer, false);
}

Button* KeyRouter::HeldBy(Key key) const {
  auto it = held_.find(PointerOf(key));
  return it == held_.end() ? nullptr : it->second.get();
}

}  // namespace engine
