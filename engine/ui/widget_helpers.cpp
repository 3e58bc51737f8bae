// The null-safe widget helpers.
#include "engine/ui/widget_helpers.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {

// The null check lives in the raw pointer overloads; each Ref overload passes on get(), so both
// forms behave alike.
void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetActive(const Ref<GameObject>& object, bool active) {
  SetActive(object.get(), active);
}

// Asks about the whole hierarchy, so an object that is active itself counts as hidden under an
// inactive parent.
bool IsShown(const GameObject* object) {
  return object && object->activeInHierarchy();
}

bool IsShown(const Ref<GameObject>& object) {
  return IsShown(object.get());
}

void SetText(Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

void SetText(const Ref<Text>& text, std::string value) {
  SetText(text.get(), std::move(value));
}

void SetStretch(GameObject* object, UIRect::Stretch stretch) {
  // A null object and an object without a UIRect both end as a null rect, so one test covers them.
  if (auto* rect = object ? object->GetComponent<UIRect>() : nullptr) rect->stretch = stretch;
}

void SetInteractable(Button* button, bool interactable) {
  if (button) button->interactable = interactable;
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
  SetInteractable(button.get(), interactable);
}

}  // namespace engine
