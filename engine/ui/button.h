// Button: a widget that reacts to pointers.
//
// `onPress` runs when the first pointer goes down on it and `onRelease` when the last one
// holding it goes up, so a pedal held by two fingers stays held until both lift. `onClick`
// runs when a pointer that pressed the button is released over it while the button can still
// be clicked. A button that is not interactable (or not active and enabled) takes no presses
// but still blocks them from the widgets below.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/callbacks.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  Callbacks onClick;
  Callbacks onPress;
  Callbacks onRelease;

  bool CanBePressed() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const { return !pointers_.empty(); }
  bool IsHeldBy(int pointerId) const;

  // Pointer side (the dispatcher and the automation runner). PointerDown returns false and
  // does nothing when the button cannot be pressed. PointerUp always lets go of the pointer,
  // even if the button was hidden meanwhile, so a held control is never left stuck; the click
  // needs `over` and a button that can still be pressed.
  bool PointerDown(int pointerId);
  void PointerUp(int pointerId, bool over);
  // Press and release at once, as a tap does. False when the button cannot be pressed.
  bool Click(int pointerId);

 private:
  std::vector<int> pointers_;
};

}  // namespace engine
