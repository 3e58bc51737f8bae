// SkyMaterial: the look of a sky, a named set of colours the renderer blends from the zenith
// through the horizon to the ground below it. Shared by pointer: scenes hand the same material
// to several skies, and swapping the pointer changes the weather.
#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"

namespace engine {

struct SkyMaterial {
  std::string name;
  Color zenith{0.25f, 0.45f, 0.85f, 1.0f};
  Color horizon{0.75f, 0.85f, 0.95f, 1.0f};
  Color ground{0.35f, 0.33f, 0.30f, 1.0f};
};

using SkyMaterialPtr = std::shared_ptr<const SkyMaterial>;

}  // namespace engine
