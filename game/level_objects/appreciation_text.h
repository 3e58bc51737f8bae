// AppreciationText: the praise picture that pops up after a trick.
//
// Each activation (from inactive) picks a random picture of `Good`, or of `Bad` when the
// control record says the attempt crashed or the ridden bike (tagged "Bike") is crashed, and hides
// the object again 1 s of game time later. It also hides at once when the game slows below time
// scale 0.9 (a level ending, a dialog). An empty list keeps the picture the image already has.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class Sprite;
}

class AppreciationText : public engine::Component {
 public:
  static constexpr float kShowSeconds = 1.0f;
  static constexpr float kHideBelowTimeScale = 0.9f;

  std::vector<std::shared_ptr<const engine::Sprite>> Good;
  std::vector<std::shared_ptr<const engine::Sprite>> Bad;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Sequence HideLater();
  void PickPicture();
  bool RiddenBikeCrashed() const;
};
