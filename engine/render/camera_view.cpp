/*
 * Turns a camera's pose and lens settings into view and projection matrices, picks the camera a
 * scene is shown through, and tests boxes against a finished view. From and Default go through
 * Make, which bounds the lens values, while TopDown builds its own orthographic pair. Nothing is
 * kept between calls.
 */
#include "engine/render/camera_view.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/fx/camera.h"
#include "engine/render/minimap_frame.h"

namespace engine {

CameraView CameraView::Make(const Vec3& position, const Quat& rotation, float fovDegrees,
                            float nearClip, float farClip, float aspect) {
  CameraView v;
  v.position = position;
  nearClip = std::max(nearClip, 1e-3f);
  // Uses the near clip already raised above, so the planes can't coincide and make the projection
  // divide by zero: 0 and 0 become 0.001 and 0.00101.
  farClip = std::max(farClip, nearClip * 1.01f);
  v.farClip = farClip;
  const float fov = std::clamp(fovDegrees, 1.0f, 179.0f) * kDegToRad;
  // World to camera: the inverse of the camera's pose (no scale: a scaled camera still sees
  // the world at its true size).
  v.view = glm::mat4_cast(glm::conjugate(glm::normalize(rotation))) *
           glm::translate(Mat4(1.0f), -position);
  v.projection = glm::perspectiveLH_NO(fov, std::max(aspect, 1e-3f), nearClip, farClip);
  return v;
}

Camera* CameraView::Viewing(Scene& scene) {
  Camera* main = Camera::main();
  Camera* best = nullptr;
  for (Camera* c : scene.FindObjectsOfType<Camera>()) {
    if (MinimapFrame::FeedsAMinimap(*c, scene)) continue;
    const bool deeper = !best || c->depth > best->depth;
    // The strict test above keeps the first camera of equal depth, so main needs its own case to
    // replace it when it comes later.
    const bool mainOnTie = best && c->depth == best->depth && c == main;
    if (deeper || mainOnTie) best = c;
  }
  return best;
}

CameraView CameraView::From(const Camera& camera, float aspect) {
  const Transform* t = camera.transform();
  CameraView v = Make(t->position(), t->rotation(), camera.fieldOfView, camera.nearClipPlane,
                      camera.farClipPlane, aspect);
  v.nearFade = std::max(camera.nearFadeDistance, 0.0f);
  return v;
}

CameraView CameraView::TopDown(const Vec3& center, float headingDegrees, float metresAcross) {
  constexpr float kHeight = 500.0f;
  CameraView v;
  v.position = center + Vec3(0.0f, kHeight, 0.0f);
  v.farClip = kHeight * 2.0f;
  const Quat down = QuatFromEuler({90.0f, headingDegrees, 0.0f});
  v.view = glm::mat4_cast(glm::conjugate(down)) * glm::translate(Mat4(1.0f), -v.position);
  const float half = std::max(metresAcross, 1.0f) * 0.5f;
  // The centre lies at depth 500, so heights from 499 above it to 500 below stay in the picture.
  v.projection = glm::orthoLH_NO(-half, half, -half, half, 1.0f, v.farClip);
  return v;
}

bool CameraView::BoxInView(const Mat4& viewProjection, const Mat4& model, const Vec3& low,
                           const Vec3& high) {
  const Mat4 toClip = viewProjection * model;
  // One bit for each side of the view a corner lies beyond: x < -w, x > w, y ..., z ...
  unsigned allBeyond = 0x3f;
  for (int corner = 0; corner < 8 && allBeyond; ++corner) {
    const Vec4 local((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                     (corner & 4) ? high.z : low.z, 1.0f);
    const Vec4 c = toClip * local;
    // Comparing with w rather than dividing by it keeps corners behind the camera, where w is
    // negative, from being mirrored into view.
    const unsigned beyond = (c.x < -c.w ? 1u : 0u) | (c.x > c.w ? 2u : 0u) |
                            (c.y < -c.w ? 4u : 0u) | (c.y > c.w ? 8u : 0u) |
                            (c.z < -c.w ? 16u : 0u) | (c.z > c.w ? 32u : 0u);
    // A bit survives only while every corner so far is beyond that side: 1 then 5 leaves 1, but 1
    // then 2 leaves 0 and ends the loop.
    allBeyond &= beyond;
  }
  return allBeyond == 0;
}

CameraView CameraView::Default(float aspect) {
  return Make({0.0f, 2.0f, -10.0f}, Quat(1.0f, 0.0f, 0.0f, 0.0f), 60.0f, 0.1f, 1000.0f, aspect);
}

}  // namespace engine
