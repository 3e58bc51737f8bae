// PraisePop: the praise pop-up's motion. It springs in from small with a slight overshoot, holds,
// then swells and fades out just before the praise hides itself, so the eye catches it coming
// and going. It only animates: when to show and hide is the praise's own rule (AppreciationText),
// and the motion runs on game time like the praise's hide, so both end together. A bad landing
// shows its words in red.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class AppreciationText;

namespace content {

class PraisePop : public engine::Component {
 public:
  // Seconds of game time the spring in and the fade out take; the pop-up lives for
  // AppreciationText::kShowSeconds.
  static constexpr float kInSeconds = 0.18f;
  static constexpr float kOutSeconds = 0.22f;

  engine::Image* badge = nullptr;
  engine::Text* words = nullptr;
  std::vector<engine::Text*> shadows;
  engine::Color goodColor = engine::Color::White();
  engine::Color badColor{1.0f, 0.35f, 0.3f, 1.0f};

  // Scale and opacity `seconds` after the pop-up showed.
  static float ScaleAt(float seconds);
  static float OpacityAt(float seconds);

  void OnEnable() override;
  void Update() override;

 private:
  void Apply();

  float elapsed_ = 0.0f;
};

}  // namespace content
