// Widget helpers: the few writes and reads a screen makes on the widgets a scene wired into it,
// each safe on a reference the scene left unset or whose target has since been destroyed.
//
// A controller names its unset references once when it is created; after that a missing
// widget is simply left alone, so one forgotten wire cannot take a whole screen down with it.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Button;
class GameObject;
class Text;

// Activates or deactivates the object, if there is one.
void SetActive(GameObject* object, bool active);
void SetActive(const Ref<GameObject>& object, bool active);

// True when there is an object and it is active in the hierarchy.
bool IsShown(const GameObject* object);
bool IsShown(const Ref<GameObject>& object);

// Sets the text's string, if there is a text.
void SetText(Text* text, std::string value);
void SetText(const Ref<Text>& text, std::string value);

// Sets where the widget's rect takes its extent from, if it has a rect.
void SetStretch(GameObject* object, UIRect::Stretch stretch);

// Lets the button take presses or locks it, if there is a button.
void SetInteractable(Button* button, bool interactable);
void SetInteractable(const Ref<Button>& button, bool interactable);

}  // namespace engine
