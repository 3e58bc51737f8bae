/*
 * Reads the target view from the animator each late update and eases position and look-at point
 * towards it; Start jumps straight there.
 */
#include "content/menu/menu_camera_rig.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/time.h"

namespace content {

int MenuCameraRig::ViewFromAnimator() const {
  if (!animator) return target_;
  int value = animator->GetInteger(parameter);
  // Falling back to the previous target keeps the index valid for views.
  return value >= 0 && value < static_cast<int>(views.size()) ? value : target_;
}

void MenuCameraRig::Start() {
  if (views.empty()) return;
  target_ = ViewFromAnimator();
  current_ = views[static_cast<size_t>(target_)];
  Apply();
}

void MenuCameraRig::LateUpdate() {
  if (views.empty()) return;
  target_ = ViewFromAnimator();
  const View& goal = views[static_cast<size_t>(target_)];
  // Exponential easing, independent of the frame rate.
  float t = 1.0f - std::exp(-glideRate * engine::Time::deltaTime());
  // At rate 4, two frames of 0.1 s leave 0.45 of the gap, as one of 0.2 s does.
  current_.position = glm::mix(current_.position, goal.position, t);
  current_.lookAt = glm::mix(current_.lookAt, goal.lookAt, t);
  Apply();
}

void MenuCameraRig::Apply() {
  transform()->SetPosition(current_.position);
  transform()->LookAt(current_.lookAt);
}

}  // namespace content
