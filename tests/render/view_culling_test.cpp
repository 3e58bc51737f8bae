// Which boxes the view can see.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera_view.h"

using namespace engine;

namespace {

// At the origin looking down +z, 60 degrees high, 16:9, clipped from 0.1 m to 100 m.
CameraView Eye() {
  return CameraView::Make(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), 60.0f, 0.1f, 100.0f,
                          16.0f / 9.0f);
}

TEST(BoxInViewTest, BoxesWhollyBeyondOneSideAreUnseen) {
  // At 10 m ahead the view reaches 10 * tan(30 degrees) = 5.8 m up and 5.8 * 16/9 = 10.3 m
  // sideways, so the box centred at x = -11 has its centre outside yet spans -13 to -9 and must
  // count as seen.
  const struct {
    const char* what;
    Vec3 at;
    float half;
    bool seen;
  } cases[] = {
      {"ahead", {0, 0, 10}, 0.5f, true},
      {"behind", {0, 0, -10}, 0.5f, false},
      {"far to the left", {-40, 0, 10}, 0.5f, false},
      {"far above", {0, 30, 10}, 0.5f, false},
      {"beyond the far clip", {0, 0, 150}, 0.5f, false},
      {"across the left edge", {-11, 0, 10}, 2.0f, true},
      {"round the eye", {0, 0, 0}, 2.0f, true},
      {"across the far clip", {0, 0, 100}, 2.0f, true},
  };
  const Mat4 viewProjection = Eye().viewProjection();
  for (const auto& c : cases) {
    const Mat4 model = glm::translate(Mat4(1.0f), c.at);
    // The corners are in the box's own space and the model matrix alone places them: half 2 at z =
    // 100 spans 98 to 102, across the far clip.
    EXPECT_EQ(CameraView::BoxInView(viewProjection, model, Vec3(-c.half), Vec3(c.half)), c.seen)
        << c.what;
  }
}

}  // namespace
