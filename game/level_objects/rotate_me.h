// RotateMe: a prop that orbits the bike, 20 degrees a second of game time about
// the vertical through the bike's position. When the game is slowed (time scale
// below 0.9) the prop almost stops with it but its particle effects are
// advanced by real time, so they keep moving.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
class Transform;
class GameObject;
}  // namespace engine

class RotateMe : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 20.0f;
  static constexpr float kSlowTimeScale = 0.9f;

  engine::Transform* target = nullptr;
  std::vector<engine::ParticleSystem*> particles;

  void Start() override;
  void Update() override;

 private:
  // Guards `target` against a bike that has been destroyed.
  engine::Ref<engine::GameObject> targetObject_;
};
