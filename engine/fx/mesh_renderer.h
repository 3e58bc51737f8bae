// MeshRenderer: draws its object's mesh with a material at the object's world pose (scale
// included). An object without a mesh, or an inactive or disabled renderer, draws nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/fx/material.h"
#include "engine/fx/mesh_builder.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, Material material)
      : mesh(std::move(mesh)), material(std::move(material)) {}

  MeshPtr mesh;
  Material material;
};

}  // namespace engine
