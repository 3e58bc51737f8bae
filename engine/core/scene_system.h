// SceneSystem: per-scene machinery that components plug into (the physics world, the animator
// pass). A scene creates each system on first use and destroys it after all of its objects.
#pragma once

namespace engine {

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After every component's PhysicsStep, once per fixed step.
  virtual void FixedStep(float /*dt*/) {}
  // After the frame's sequences have resumed, before LateUpdate.
  virtual void AfterUpdate() {}
};

}  // namespace engine
