// What decides whether a frame must be drawn again: which changes to a gathered frame count
// as a change of the picture.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/fx/mesh_builder.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_queue.h"
#include "engine/render/frame_fingerprint.h"
#include "engine/render/scene_look.h"
#include "game/process_state.h"

using namespace engine;

namespace {

// At the origin looking down +z, 60 degrees high, 16:9, clipped from 0.1 m to 100 m.
CameraView Eye() {
  return CameraView::Make(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), 60.0f, 0.1f, 100.0f,
                          16.0f / 9.0f);
}

// Each test starts with two equal grey boxes on the eye's axis, one 10 m in front of it and one 10
// m behind, so a test can change something inside or outside the view.
class FrameFingerprintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    rt_.AddScene("S", [](Scene&) {});
    // Index 0 is the scene just added. It has to be loaded before Piece runs, since Piece builds
    // in the active scene.
    rt_.LoadSceneNow(0);
    seen_ = Piece({0, 0, 10});
    unseen_ = Piece({0, 0, -10});
  }
  GameObject* Piece(const Vec3& at) {
    GameObject* o = rt_.activeScene()->CreateObject("piece");
    o->transform()->SetLocalPosition(at);
    o->AddComponent<MeshRenderer>(MeshBuilder::Box(), Material::Colored(Vec4(0.5f, 0.5f, 0.5f, 1)));
    return o;
  }
  // Every call gathers a new queue into a new fingerprint, with the eye and the height of 720
  // fixed, so two results can differ only through the scene, the look or the width.
  uint64_t Fingerprint(const SceneLook& look = {}, int width = 1280) {
    DrawQueue queue;
    queue.Gather(*rt_.activeScene());
    FrameFingerprint f;
    f.AddScene(queue, Eye(), look, width, 720);
    return f.value();
  }
  Runtime rt_;
  GameObject* seen_ = nullptr;
  GameObject* unseen_ = nullptr;
};

TEST_F(FrameFingerprintTest, OnlyChangesThatReachThePictureCount) {
  const uint64_t still = Fingerprint();
  EXPECT_EQ(Fingerprint(), still) << "the same frame again";

  unseen_->transform()->SetLocalPosition({0, 0, -20});
  EXPECT_EQ(Fingerprint(), still) << "a piece moved behind the eye";

  SceneLook turned;
  turned.sunDirection = glm::normalize(Vec3(0.3f, -0.8f, 0.5f));
  EXPECT_EQ(Fingerprint(turned), still) << "the sun's direction is the caller's to weigh";

  SceneLook foggy;
  foggy.fogDensity *= 2.0f;
  EXPECT_NE(Fingerprint(foggy), still) << "the fog thickened";
  // Eye() keeps its 16:9 shape whatever the width, so the single pixel from 1280 to 1279 must
  // count by itself.
  EXPECT_NE(Fingerprint({}, 1279), still) << "the window was resized";

  seen_->transform()->SetLocalPosition({0.01f, 0, 10});
  // The piece stays 1 cm to the side from here on, so this value replaces `still` as the one to
  // compare with.
  const uint64_t moved = Fingerprint();
  EXPECT_NE(moved, still) << "a piece in view moved";

  seen_->GetComponent<MeshRenderer>()->material.color.x = 0.6f;
  EXPECT_NE(Fingerprint(), moved) << "a piece in view changed colour";

  unseen_->transform()->SetLocalPosition({0, 0, 20});
  EXPECT_NE(Fingerprint(), moved) << "a piece came into view";
}

TEST(FrameFingerprintOffTest, TakesNothingIn) {
  FrameFingerprint off(false), on;
  // Never added to, so it gives the value that a switched-off fingerprint must keep.
  const FrameFingerprint empty;
  off.Add(42);
  on.Add(42);
  EXPECT_EQ(off.value(), empty.value());
  EXPECT_NE(on.value(), empty.value());
}

}  // namespace
