// PointerDispatcher: routes pointer presses and releases to buttons.
//
// Every pointer (the mouse, each finger) is tracked on its own, so two buttons can be held at
// once: the throttle under one thumb and steering under the other. A press goes to the topmost
// widget under the point that takes pointers (a button, or an image that is a raycast target);
// if that widget is, or lies inside, a button that can be pressed, the button is pressed,
// otherwise the press is swallowed (a panel covers what lies below it). A release lets go of
// whatever the same pointer pressed and clicks it when the pointer is still over it.
//
// Layers are scenes in drawing order, bottom first (the game's scene, then overlays such as the
// advertising overlay), so later layers catch presses first.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Button;
class GameObject;
class Scene;

class PointerDispatcher {
 public:
  // The topmost pointer-taking widget's button under `canvasPoint`, or nullptr when the point
  // is empty, covered by a plain panel, or over a button that cannot be pressed.
  static Button* HitTest(const Vec2& canvasPoint, const std::vector<Scene*>& layers);
  // Whether a tap at the button's centre would press it: shown, pressable and not covered by
  // a panel or dialog of its own scene or of any layer above. Keys and the keyboard focus
  // reach only such buttons, so nothing under a dialog takes a key either.
  static bool Reachable(const Button* button, const std::vector<Scene*>& layers);
  // Whether a press at the point lands on a widget (a button or a panel) rather than on the
  // world behind the widgets.
  static bool OnWidget(const Vec2& canvasPoint, const std::vector<Scene*>& layers) {
    return TopmostTarget(canvasPoint, layers) != nullptr;
  }

  // Returns the button pressed, or nullptr.
  Button* Press(int pointerId, const Vec2& canvasPoint, const std::vector<Scene*>& layers);
  void Release(int pointerId, const Vec2& canvasPoint, const std::vector<Scene*>& layers);
  // The system took the pointer away (a touch cancelled by a gesture, a call, the browser):
  // lets go of its button without clicking, whatever lies under the point.
  void Cancel(int pointerId);
  // Lets go of every held button without clicking (the window lost focus, a scene changed).
  void ReleaseAll();
  Button* HeldBy(int pointerId) const;

 private:
  static GameObject* TopmostTarget(const Vec2& canvasPoint, const std::vector<Scene*>& layers);
  std::unordered_map<int, Ref<Button>> held_;
};

}  // namespace engine
