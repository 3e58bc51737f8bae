// AppreciationText: the praise that pops up after a trick.
//
// Each activation (from inactive) picks a random picture of `Good`, or of `Bad` when the
// control record says the attempt crashed or the ridden bike (tagged "Bike") is crashed, and hides
// the object again 1 s of game time later. It also hides at once when the game slows below time
// scale 0.9 (a level ending, a dialog). An empty list keeps the picture the image already has.
//
// The picture alone does not tell the player which trick counted, so the pop-up also names it:
// the level controller says which trick ended (`SetTrick`) before it shows the pop-up, and each
// activation writes that name, or `kBadCaption` after a crash, into `captions` (the words and
// their drop shadow).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

class AppreciationText : public engine::Component {
 public:
  static constexpr float kShowSeconds = 1.0f;
  static constexpr float kHideBelowTimeScale = 0.9f;
  static constexpr const char* kBadCaption = "BAD LANDING";

  std::vector<std::shared_ptr<const engine::Sprite>> Good;
  std::vector<std::shared_ptr<const engine::Sprite>> Bad;
  std::vector<engine::Text*> captions;

  // The name of the trick the next activation praises ("FLIP!").
  void SetTrick(std::string name) { trick_ = std::move(name); }
  // What the last activation said.
  const std::string& shownCaption() const { return shown_; }
  bool shownBad() const { return shownBad_; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Sequence HideLater();
  void PickPicture(bool bad);
  void WriteCaption(bool bad);
  bool Crashed() const;

  std::string trick_;
  std::string shown_;
  bool shownBad_ = false;
};
