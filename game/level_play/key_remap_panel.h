// KeyRemapPanel: the Settings panel where a player gives a control of the ride a key of their
// own. A control's button is pressed, then the next key on the keyboard becomes its key (saved at
// once, swapped with the control that had it); Escape gives up waiting. The reset puts back
// every control's own key. The new keys work as soon as they are chosen.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Text;
}

class KeyRemapPanel : public engine::Component {
 public:
  // One text per control of KeyRemap::Controls(), in its order: the key it has.
  std::vector<engine::Text*> keyTexts;
  // What the panel waits for or what the last choice did.
  engine::Text* status = nullptr;

  static constexpr const char* kPick = "PICK A CONTROL, THEN PRESS ITS NEW KEY";
  static constexpr const char* kWaiting = "PRESS A KEY FOR ";
  static constexpr const char* kRefused = "ESCAPE, ENTER AND F11 ARE KEPT FOR THE SCREENS";

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The button of control `index` was pressed: its next key is awaited.
  void Choose(int index);
  void ResetToDefaults();
  int waitingFor() const { return waiting_; }

 private:
  void Show();
  void Say(const std::string& line);

  int waiting_ = -1;
  // The frame a control was picked: a key that went down in it picked it, it is not the answer.
  bool pickedThisFrame_ = false;
};
