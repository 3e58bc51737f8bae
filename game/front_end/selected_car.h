// SelectedCar: paints the garage bike in the colour saved under "SelectedCarNum" (1 to 4),
// once, before its first frame. Any other number leaves the paint as the scene has it.
//
// Materials are plain values on their renderers here, so the bike's paint is the list of
// renderers that share it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class MeshRenderer;
}

class SelectedCar : public engine::Component {
 public:
  std::vector<engine::Ref<engine::MeshRenderer>> carMat;

  void Start() override;

  // The paint of colour number 1 to 4 (alpha 1), or nothing for any other number.
  static std::optional<engine::Vec4> ColourOf(int number);
};
