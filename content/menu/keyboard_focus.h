// KeyboardFocus: lets the keyboard (and a gamepad's stick and A button, which arrive as keys)
// reach every button of a menu: the arrow keys move a highlight to the nearest button in their
// direction, and Return, Space or A press the highlighted button, exactly as a tap would.
//
// Only buttons a tap could reach take the focus: shown, interactable, and not covered by a
// dialog or panel above them, whether it belongs to the menu or to an overlay (the consent
// question, an ad): while such an overlay is up nothing has the focus. When the focused button goes
// away (a screen changes, a dialog opens) the focus moves to the largest reachable button, which is
// the screen's main one (play, a mode card, a level, ride). The highlight appears once one of these
// keys is used, so a player on mouse or touch never sees it. Escape stays the device back key.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class UIRect;
}  // namespace engine

namespace content {

class KeyboardFocus : public engine::Component {
 public:
  // The pointer the focus presses with, apart from the mouse, fingers, keys and scripts.
  static constexpr int kFocusPointer = -200;

  // Drawn over the focused button (a frame picture); hidden while nothing has the focus.
  engine::Ref<engine::GameObject> highlight;

  void Update() override;
  void LateUpdate() override;

  engine::Button* focused() const { return focused_.get(); }
  // The scene's buttons a tap could reach now, in hierarchy order.
  std::vector<engine::Button*> ReachableButtons() const;

 private:
  // The scenes a tap meets, bottom first: the runtime's layers while this scene is active.
  std::vector<engine::Scene*> Layers() const;
  void Move(engine::Vec2 direction, const std::vector<engine::Button*>& reachable);
  void PlaceHighlight();
  static engine::Button* Largest(const std::vector<engine::Button*>& reachable);

  engine::Ref<engine::Button> focused_;
  engine::Ref<engine::Button> pressed_;
  engine::Key pressKey_ = engine::Key::Unknown;
  bool keyboardUsed_ = false;
};

}  // namespace content
