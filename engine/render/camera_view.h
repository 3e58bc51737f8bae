// CameraView: the matrices of one camera for one frame. This is the one place where the
// game's left-handed world (x right, y up, z forward) meets OpenGL's right-handed clip space:
// the view matrix keeps the camera's forward as +z and the projection flips it, so that
// nothing else in the renderer has to think about handedness.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Camera;
class Scene;

struct CameraView {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 position{0.0f};
  float farClip = 1000.0f;
  // See Camera::nearFadeDistance; 0 for no fade.
  float nearFade = 0.0f;

  Mat4 viewProjection() const { return projection * view; }

  // False when the box from `low` to `high` in a piece's own space, placed by `model`, lies
  // wholly outside the view (all its corners beyond one side of it): such a piece changes no
  // pixel. A box across the edges counts as seen.
  static bool BoxInView(const Mat4& viewProjection, const Mat4& model, const Vec3& low,
                        const Vec3& high);

  // The camera the frame is seen through: every camera covers the whole window and a later
  // (deeper) one is drawn over the others, so only the deepest enabled camera of the scene
  // shows; on a tie the main camera wins, then the first. A camera that feeds a minimap widget
  // draws only there. Nullptr without a camera.
  static Camera* Viewing(Scene& scene);
  // `aspect` is width / height of the viewport.
  static CameraView From(const Camera& camera, float aspect);
  static CameraView Make(const Vec3& position, const Quat& rotation, float fovDegrees,
                         float nearClip, float farClip, float aspect);
  // Straight down onto `center` from high above, showing a square `metresAcross` wide, with
  // `headingDegrees` (a yaw) pointing up the picture.
  static CameraView TopDown(const Vec3& center, float headingDegrees, float metresAcross);
  // A stand-in when the scene has no camera: looking down +z from slightly above the origin.
  static CameraView Default(float aspect);
};

}  // namespace engine
