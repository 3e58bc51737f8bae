// RideFigureBuilder: the looks-only bike and rider that a recorded ride moves: the ghost
// (see-through, tinted) in the gameplay scene and the ridden bike in the replay scene.
//
// Its parts sit where the ridable bike's do (content/bikes/bike_builder.cpp): the frame on a
// body that takes the ride's lean and wheelie, the wheels on their axles, the rider on the
// seat, and the bike's two fixed camera views. It carries meshes only: no collider, no rigid
// body, no light, no sound.
#pragma once

#include <string>
#include <vector>

#include "game/bike/bike_table.h"
#include "game/ride/ride_figure.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

class RideFigureBuilder {
 public:
  // How see-through the ghost is, and its tint.
  static constexpr float kGhostOpacity = 0.4f;
  static const engine::Vec4 kGhostTint;

  RideFigureBuilder(engine::Scene& scene, BikeLook look) : scene_(scene), look_(look) {}

  // `tint` multiplies every colour of the figure; an alpha below 1 makes it see-through.
  RideFigure Build(const std::string& name, engine::Transform* parent,
                   const engine::Vec4& tint = engine::Vec4(1.0f));
  // The fixed camera views of the last figure built (side, then front).
  const std::vector<engine::Transform*>& views() const { return views_; }

 private:
  engine::Transform* Part(const std::string& name, engine::Transform* parent,
                          const engine::Vec3& localPosition) const;

  engine::Scene& scene_;
  BikeLook look_;
  std::vector<engine::Transform*> views_;
};

}  // namespace content
