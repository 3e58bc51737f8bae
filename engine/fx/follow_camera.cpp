/*
 * Each late update eases the heading and height read back from the camera's own transform towards
 * the target's, then places the camera from those two values. A new target clears placed_, so the
 * next update snaps instead of easing.
 */
#include "engine/fx/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

namespace engine {

namespace {

float Ease(float damping, float dt) {
  return damping > 0.0f ? damping * dt : 1.0f;
}

}  // namespace

void FollowCamera::SetTarget(Transform* target) {
  GameObject* object = target ? target->gameObject() : nullptr;
  // Setting the same target again leaves placed_ alone, so easing continues without a jump.
  if (target_ == object) return;
  target_ = object;
  placed_ = false;
}

Transform* FollowCamera::target() const {
  GameObject* g = target_.get();
  return g ? g->transform() : nullptr;
}

void FollowCamera::SnapToTarget() {
  Transform* t = target();
  if (!t) return;
  Place(t->eulerAngles().y, t->position().y + height);
  placed_ = true;
}

void FollowCamera::LateUpdate() {
  Transform* t = target();
  if (!t) return;
  if (!placed_) {
    // The first frame with a target starts from the resting place rather than swinging in
    // from wherever the camera was authored.
    SnapToTarget();
    return;
  }
  float dt = Time::deltaTime();
  float yaw =
      LerpDegrees(transform()->eulerAngles().y, t->eulerAngles().y, Ease(rotationDamping, dt));
  float currentY = transform()->position().y;
  float wantedY = t->position().y + height;
  // At damping 2, a 0.6 s frame gives a share of 1.2; the clamp stops the height overshooting.
  float y = currentY + (wantedY - currentY) * std::clamp(Ease(heightDamping, dt), 0.0f, 1.0f);
  Place(yaw, y);
}

// Callers check target() first, as it is dereferenced here unchecked.
void FollowCamera::Place(float yawDegrees, float y) {
  Transform* t = target();
  Vec3 back = QuatFromEuler(Vec3(0.0f, yawDegrees, 0.0f)) * Vec3(0.0f, 0.0f, -distance);
  Vec3 position = t->position() + back;
  position.y = y;
  transform()->SetPosition(position);
  // Aims from the new position, so it must follow SetPosition.
  transform()->LookAt(t->position());
}

}  // namespace engine
