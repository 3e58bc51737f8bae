// KeyRouter: turns key presses and releases into presses and releases of the buttons bound to
// those keys (KeyBinding), each key acting as a pointer of its own.
//
// A press goes to the topmost bound button that a tap could reach (layers are scenes bottom
// first, as the pointer dispatcher takes them; within a scene the later canvas and the later
// widget win), so a button covered by a dialog, of its own scene or of an overlay, takes no
// key. A release lets go of what that key pressed, clicking it, even if the button was
// hidden meanwhile, so a held pedal is never left stuck. A key with no bound button does
// nothing here (the platform still reports every key to Input).
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/ref.h"

namespace engine {

class Button;
class Scene;

class KeyRouter {
 public:
  // Pointer ids of keys, far from those of the mouse and fingers.
  static constexpr int kFirstKeyPointer = 1 << 20;

  // Returns the button pressed, or nullptr.
  Button* Press(Key key, const std::vector<Scene*>& layers);
  void Release(Key key);
  void ReleaseAll();
  Button* HeldBy(Key key) const;

  static Button* BoundButton(Key key, const std::vector<Scene*>& layers);

 private:
  std::unordered_map<int, Ref<Button>> held_;
};

}  // namespace engine
