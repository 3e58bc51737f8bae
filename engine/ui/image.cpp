/*
 * Keeps an image's fill amount in range and derives its sizes and drawn area from its rect and
 * sprite.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
  // NaN fails the comparison and so becomes 0.
  fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

void Image::SetNativeSize() {
  auto* rect = GetComponent<UIRect>();
  if (!sprite || !rect) return;
  rect->size = Vec2(static_cast<float>(sprite->width()), static_cast<float>(sprite->height()));
}

UIRect::Area Image::DrawnArea() const {
  UIRect::Area area = UIRect::AreaOf(gameObject());
  // Moves only the right edge: a rect from x 100 to 300 filled 0.25 ends at 150.
  if (type == ImageType::Filled) area.max.x = area.min.x + area.size().x * fillAmount_;
  return area;
}

}  // namespace engine
