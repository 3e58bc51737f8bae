/*
 * Works out which patch of ground a minimap shows: its centre, heading and width. Of prefers the
 * view's camera and falls back to its target object, then to the frame's defaults. FeedsAMinimap
 * tells whether some minimap uses a camera, which CameraView::Viewing asks to keep that camera off
 * the main window.
 */
#include "engine/render/minimap_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/fx/camera.h"
#include "engine/fx/follow_camera.h"
#include "engine/ui/minimap_view.h"

namespace engine {

namespace {

constexpr float kSmallestMap = 1.0f;

// The way the camera faces over the ground; a camera looking straight down has no such
// forward, so its up axis (the top of its picture) gives it.
float HeadingOf(const Transform& eye) {
  Vec3 along = eye.forward();
  // The limit is on a squared length, so it applies when the camera is within about 0.6 degrees of
  // vertical.
  if (along.x * along.x + along.z * along.z < 1e-4f) along = eye.up();
  return WrapDegrees(std::atan2(along.x, along.z) * kRadToDeg);
}

}  // namespace

MinimapFrame MinimapFrame::Of(const MinimapView& view) {
  MinimapFrame frame;
  frame.metresAcross = std::max(view.metresAcross, kSmallestMap);
  const GameObject* cameraObject = view.camera.get();
  const Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
  if (camera) {
    const Transform* eye = cameraObject->transform();
    const FollowCamera* follow = cameraObject->GetComponent<FollowCamera>();
    const Transform* followed = follow ? follow->target() : nullptr;
    // Without a followed object the centre is the point at height 0 beneath the camera.
    frame.center = followed ? followed->position() : eye->position() * Vec3(1, 0, 1);
    frame.heading = HeadingOf(*eye);
    const float height = std::max(eye->position().y - frame.center.y, 0.0f);
    const float halfFov = std::clamp(camera->fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad;
    // The ground width seen from this height: 50 m up with a 60 degree field gives 2 * 50 *
    // tan(30), about 57.7 m. This replaces the view's own width.
    frame.metresAcross = std::max(2.0f * height * std::tan(halfFov), kSmallestMap);
    return frame;
  }
  if (const GameObject* target = view.target.get()) {
    frame.center = target->transform()->position();
    if (view.turnWithTarget) frame.heading = target->transform()->eulerAngles().y;
  }
  return frame;
}

bool MinimapFrame::FeedsAMinimap(const Camera& camera, Scene& scene) {
  for (const MinimapView* view : scene.FindObjectsOfType<MinimapView>())
    if (view->camera.get() == camera.gameObject()) return true;
  return false;
}

}  // namespace engine
