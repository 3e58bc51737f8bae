/*
 * Derives the camera pose from focus, yaw, pitch and distance, and casts picture points back to a
 * horizontal plane. Nothing is cached, so a changed field takes effect at the next call.
 */
#include "content/editor_ui/editor_view.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vec3;

engine::Quat EditorView::rotation() const {
  return engine::QuatFromEuler({pitch(), yaw, 0.0f});
}

Vec3 EditorView::cameraPosition() const {
  return focus - (rotation() * engine::Forward()) * distance;
}

void EditorView::Pan(float right, float forward) {
  const float yawRad = yaw * engine::kDegToRad;
  const Vec3 ahead(std::sin(yawRad), 0.0f, std::cos(yawRad));
  const Vec3 side(ahead.z, 0.0f, -ahead.x);
  focus += side * right + ahead * forward;
}

void EditorView::Zoom(float factor) {
  // Written as a negated test so that NaN is refused too; it would otherwise pass through the
  // clamp into the distance.
  if (!(factor > 0.0f) || !std::isfinite(factor)) return;
  distance = std::clamp(distance * factor, kMinDistance, kMaxDistance);
}

std::optional<Vec3> EditorView::GroundPoint(engine::Vec2 window, float aspect, float height) const {
  const engine::Quat r = rotation();
  const float halfTan = std::tan(kFieldOfView * 0.5f * engine::kDegToRad);
  const float x = (window.x * 2.0f - 1.0f) * halfTan * aspect;
  const float y = (1.0f - window.y * 2.0f) * halfTan;
  const Vec3 ray = glm::normalize(r * Vec3(x, y, 1.0f));
  const Vec3 from = cameraPosition();
  // Rejects rising and nearly level rays before the division below, where a tiny ray.y would throw
  // the point immensely far away.
  if (ray.y > -1e-4f) return std::nullopt;
  const float t = (height - from.y) / ray.y;
  if (t < 0.0f) return std::nullopt;
  return from + ray * t;
}

float EditorView::MetresPerPictureHeight() const {
  return 2.0f * distance * std::tan(kFieldOfView * 0.5f * engine::kDegToRad);
}

}  // namespace content
