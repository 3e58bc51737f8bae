// Image: a widget that draws a sprite (or a plain rectangle without one) tinted by a colour.
//
// A filled image draws only the left `fillAmount` of its rect (a horizontal bar: gauges,
// progress and countdown bars). The fill amount is kept within 0..1. An image is a raycast
// target by default: a press on it does not reach widgets below, so a panel covers what lies
// under it.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class ImageType { Simple, Filled };

class Image : public Component {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::White();
  ImageType type = ImageType::Simple;
  bool raycastTarget = true;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a value that is not a number counts as empty.
  void SetFillAmount(float amount);

  // Sizes the rect to the sprite's pixel size (no change without a sprite or a rect).
  void SetNativeSize();

  // The part of the rect that is drawn, in canvas coordinates.
  UIRect::Area DrawnArea() const;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
