#include "engine/ui/button.h"

#include <algorithm>

namespace engine {

bool Button::IsHeldBy(int pointerId) const {
  return std::find(pointers_.begin(), pointers_.end(), pointerId) != pointers_.end();
}

bool Button::PointerDown(int pointerId) {
  if (!CanBePressed() || IsHeldBy(pointerId)) return false;
  pointers_.push_back(pointerId);
  if (pointers_.size() == 1) onPress.Invoke();
  return true;
}

void Button::PointerUp(int pointerId, bool over) {
  auto it = std::find(pointers_.begin(), pointers_.end(), pointerId);
  if (it == pointers_.end()) return;
  pointers_.erase(it);
  // Handlers may destroy this button's object; the destruction waits for the end of the frame,
  // so reading members after them is safe.
  if (pointers_.empty()) onRelease.Invoke();
  if (over && CanBePressed()) onClick.Invoke();
}

bool Button::Click(int pointerId) {
  if (!PointerDown(pointerId)) return false;
  PointerUp(pointerId, true);
  return true;
}

}  // namespace engine
