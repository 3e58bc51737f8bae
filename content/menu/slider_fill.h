// SliderFill: shows a slider's value as the fill of a bar picture (the slider holds the value,
// the image draws it).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace content {

class SliderFill : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Image> fill;

  void LateUpdate() override;
};

}  // namespace content
