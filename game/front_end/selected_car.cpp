/*
 * Looks up the saved colour number in a fixed table at start and writes the result to each
 * renderer present in the list.
 */
#include "game/front_end/selected_car.h"

#include <array>

#include "engine/fx/mesh_renderer.h"
#include "game/state/saved_state.h"

namespace {

// The row order is the saved numbering: number 1 reads row 0 and number 4 reads row 3, so moving a
// row changes the paint of existing saves.
constexpr std::array<engine::Vec4, 4> kColours{{
    {0.27450982f, 0.5176471f, 0.9529412f, 1.0f},
    {0.94509804f, 0.38431373f, 0.007843138f, 1.0f},
    {1.0f, 0.105882354f, 0.0f, 1.0f},
    {0.58431375f, 0.60784316f, 0.23137255f, 1.0f},
}};

}  // namespace

std::optional<engine::Vec4> SelectedCar::ColourOf(int number) {
  if (number < 1 || number > static_cast<int>(kColours.size())) return std::nullopt;
  return kColours[static_cast<size_t>(number - 1)];
}

void SelectedCar::Start() {
  std::optional<engine::Vec4> colour = ColourOf(SavedState::Read(SavedState::SelectedCarNum));
  if (!colour) return;
  for (auto& renderer : carMat)
    if (renderer) renderer->material.color = *colour;
}
