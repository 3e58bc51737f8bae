// Material: how a surface looks: a colour (multiplied with the mesh's vertex colours and the
// texture) and an optional texture, an image file under the content folder ("sprites/dirt.png").
// Materials are plain values; the renderer batches pieces by mesh and texture, so pieces that
// differ only in colour still draw together.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

struct Material {
  Vec4 color{1.0f};
  std::string texture;  // empty: no texture
  // Unlit surfaces ignore the sun and the ambient light (lamps, brake lights, markers).
  bool unlit = false;

  static Material Colored(const Vec4& color) { return Material{color, {}, false}; }
  static Material Textured(std::string texture, const Vec4& tint = Vec4(1.0f)) {
    return Material{tint, std::move(texture), false};
  }

  bool operator==(const Material&) const = default;
};

}  // namespace engine
