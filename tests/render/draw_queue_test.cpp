// What a frame draws, gathered headless: batching by mesh and texture, what is left out,
// blob shadows placed on the ground, and the camera's projection keeping left and right.
#include <gtest/gtest.h>

#include "content/scenes/demo_scene.h"
#include "engine/core/runtime.h"
#include "engine/fx/blob_shadow.h"
#include "engine/fx/camera.h"
#include "engine/fx/follow_camera.h"
#include "engine/fx/light.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/render_settings.h"
#include "engine/fx/skybox.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_queue.h"
#include "engine/render/minimap_frame.h"
#include "engine/render/scene_look.h"
#include "engine/ui/minimap_view.h"
#include "game/process_state.h"

using namespace engine;

namespace {

class DrawQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    rt_.AddScene("S", [](Scene&) {});
    rt_.LoadSceneNow(0);
  }
  Scene& scene() { return *rt_.activeScene(); }
  GameObject* Piece(MeshPtr mesh, Material material, const Vec3& pos = Vec3(0),
                    const Vec3& scale = Vec3(1), Transform* parent = nullptr) {
    GameObject* o = scene().CreateObject("piece", parent);
    o->transform()->SetLocalPosition(pos);
    o->transform()->SetLocalScale(scale);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
  }
  DrawQueue Gather() {
    DrawQueue q;
    q.Gather(scene());
    return q;
  }
  Runtime rt_;
};

TEST_F(DrawQueueTest, PiecesSharingMeshAndTextureDrawTogether) {
  for (int i = 0; i < 100; ++i) {
    const Vec4 tint(static_cast<float>(i) / 100.0f, 0.5f, 0.5f, 1.0f);
    Piece(MeshBuilder::Box(), Material::Colored(tint), {static_cast<float>(i), 0, 0});
    Piece(MeshBuilder::Wedge(), Material::Colored(tint));
    Piece(MeshBuilder::Box(), Material::Textured("sprites/crate.png", tint));
  }
  Material lamp = Material::Colored(Vec4(1));
  lamp.unlit = true;
  Piece(MeshBuilder::Box(), lamp);
  const DrawQueue q = Gather();
  EXPECT_EQ(q.batches().size(), 4u);
  EXPECT_EQ(q.instanceCount(), 301);
  // Each instance keeps its own place and colour.
  const DrawBatch& boxes = q.batches()[0];
  ASSERT_EQ(boxes.instances.size(), 100u);
  EXPECT_FLOAT_EQ(boxes.instances[42].model[3].x, 42.0f);
  EXPECT_FLOAT_EQ(boxes.instances[42].color.x, 0.42f);
  EXPECT_EQ(q.batches()[2].texture, "sprites/crate.png");
  EXPECT_TRUE(q.batches()[3].unlit);
}

TEST_F(DrawQueueTest, LeavesOutWhatShouldNotShowAndFollowsParents) {
  GameObject* parent = scene().CreateObject("parent");
  parent->transform()->SetPosition({0, 10, 0});
  parent->transform()->SetLocalScale(Vec3(2));
  Piece(MeshBuilder::Box(), {}, {1, 0, 0}, Vec3(1), parent->transform());
  Piece(MeshBuilder::Box(), {})->SetActive(false);
  Piece(MeshBuilder::Box(), {})->GetComponent<MeshRenderer>()->SetEnabled(false);
  Piece(nullptr, {});
  GameObject* hiddenParent = scene().CreateObject("hidden");
  Piece(MeshBuilder::Box(), {}, Vec3(0), Vec3(1), hiddenParent->transform());
  hiddenParent->SetActive(false);
  const DrawQueue q = Gather();
  ASSERT_EQ(q.instanceCount(), 1);
  const Mat4& m = q.batches()[0].instances[0].model;
  EXPECT_FLOAT_EQ(m[3].x, 2.0f);  // the parent's scale applies to the child's offset
  EXPECT_FLOAT_EQ(m[3].y, 10.0f);
  // Normals stay unit length under a non-uniform scale once the shader renormalises; the
  // normal matrix is the inverse transpose, so a 2x scale gives 1/2.
  EXPECT_FLOAT_EQ(q.batches()[0].instances[0].normalMatrix[1][1], 0.5f);
}

TEST_F(DrawQueueTest, BlobShadowLiesOnTheGroundBelowAndFadesWithHeight) {
  Piece(MeshBuilder::Box(), {}, {0, -0.5f, 0}, {100, 1, 100});  // ground top at y = 0
  Piece(MeshBuilder::Wedge({4, 2, 4}), {}, {20, 1, 0});         // a ramp off to the side
  struct Case {
    Vec3 at;
    bool shown;
    float groundY;
    float opacity;
  };
  const Case cases[] = {
      {{0, 1, 0}, true, 0.0f, 0.55f * (1.0f - 1.0f / 8.0f)},
      {{0, 0.0f, 0}, true, 0.0f, 0.55f},                       // resting on the ground
      {{0, 8.5f, 0}, false, 0, 0},                             // above the fade height
      {{0, 1, 300}, false, 0, 0},                              // off the course: nothing below
      {{20, 2, 0}, true, 1.0f, 0.55f * (1.0f - 1.0f / 8.0f)},  // over the ramp's middle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z);
    GameObject* bike = scene().CreateObject("bike");
    bike->transform()->SetPosition(c.at);
    bike->AddComponent<BlobShadow>();
    // The caster's own pieces (frame, rider) never catch its shadow.
    Piece(MeshBuilder::Box(), {}, {0, -0.2f, 0}, Vec3(0.5f), bike->transform());
    const DrawQueue q = Gather();
    scene().Destroy(bike);
    scene().DestroyPending();
    if (!c.shown) {
      EXPECT_TRUE(q.shadows().empty());
      continue;
    }
    ASSERT_EQ(q.shadows().size(), 1u);
    const ShadowBlob& s = q.shadows()[0];
    EXPECT_NEAR(s.center.y - s.normal.y * 0.02f, c.groundY, 1e-3f);
    EXPECT_NEAR(s.opacity, c.opacity, 1e-3f);
    if (c.at.x == 20) {
      EXPECT_LT(s.normal.z, -0.3f);  // tilted with the slope
    }
  }
}

TEST_F(DrawQueueTest, ParticlesOfActiveSystemsAreGatheredAndFadeAtTheEndOfTheirLife) {
  GameObject* smoke = scene().CreateObject("smoke");
  auto* system = smoke->AddComponent<ParticleSystem>();
  system->startLifetime = 1.0f;
  system->startColor = {1, 1, 1, 0.8f};
  system->emission.rateOverTime = 100.0f;
  system->Simulate(0.5f);
  const DrawQueue q = Gather();
  ASSERT_EQ(static_cast<int>(q.particles().size()), system->particleCount());
  float youngest = 0.0f;
  for (const DrawParticle& p : q.particles()) youngest = std::max(youngest, p.color.w);
  EXPECT_FLOAT_EQ(youngest, 0.8f);  // full colour for most of the life
  system->Simulate(0.45f, true, false);
  float faded = 1.0f;
  const DrawQueue later = Gather();
  for (const DrawParticle& p : later.particles()) faded = std::min(faded, p.color.w);
  EXPECT_LT(faded, 0.3f);  // the first ones are close to the end now
  smoke->SetActive(false);
  EXPECT_TRUE(Gather().particles().empty());
}

TEST_F(DrawQueueTest, LampsGlowWhileOnAndTheSunDoesNot) {
  GameObject* bar = scene().CreateObject("light bar");
  bar->transform()->SetPosition({1, 2, 3});
  auto* red = bar->AddComponent<Light>();
  red->color = {1, 0, 0, 1};
  auto* sun = scene().CreateObject("sun")->AddComponent<Light>();
  sun->type = LightType::Directional;
  ASSERT_EQ(Gather().particles().size(), 1u);
  const DrawQueue q = Gather();
  EXPECT_EQ(q.particles()[0].position, Vec3(1, 2, 3));
  EXPECT_EQ(Vec3(q.particles()[0].color), Vec3(1, 0, 0));
  red->SetEnabled(false);  // the police lights switched off
  EXPECT_TRUE(Gather().particles().empty());
  red->SetEnabled(true);
  red->intensity = 0.0f;
  EXPECT_TRUE(Gather().particles().empty());
}

TEST_F(DrawQueueTest, LookComesFromTheDirectionalLightTheSettingsAndTheCamerasSky) {
  // Without any light the default sun keeps the scene visible.
  EXPECT_EQ(SceneLook::Of(scene(), nullptr).sunColor, SceneLook{}.sunColor);
  GameObject* lamp = scene().CreateObject("lamp");
  lamp->AddComponent<Light>()->intensity = 5.0f;  // a point light is not the sun
  GameObject* sun = scene().CreateObject("sun");
  sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->color = {1, 0.5f, 0.25f, 1};
  light->intensity = 2.0f;
  RenderSettings& settings = RenderSettings::Of(scene());
  settings.ambientGroundColor = {0.1f, 0.2f, 0.3f, 1};
  auto sceneSky = std::make_shared<SkyMaterial>();
  sceneSky->zenith = {0, 0, 1, 1};
  settings.skybox = sceneSky;
  GameObject* cam = scene().CreateObject("cam");
  Camera* camera = cam->AddComponent<Camera>();

  SceneLook look = SceneLook::Of(scene(), camera);
  EXPECT_NEAR(look.sunDirection.y, -1.0f, 1e-4f);
  EXPECT_EQ(look.sunColor, Vec3(2, 1, 0.5f));
  EXPECT_EQ(look.ambientGround, Vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(look.skyTop, Vec3(0, 0, 1));
  auto ownSky = std::make_shared<SkyMaterial>();
  ownSky->zenith = {1, 0, 0, 1};
  cam->AddComponent<Skybox>()->material = ownSky;
  EXPECT_EQ(SceneLook::Of(scene(), camera).skyTop, Vec3(1, 0, 0));
  light->SetEnabled(false);
  EXPECT_EQ(SceneLook::Of(scene(), camera).sunColor, SceneLook{}.sunColor);
}

TEST_F(DrawQueueTest, TheDeepestEnabledCameraIsTheOneSeenThrough) {
  EXPECT_EQ(CameraView::Viewing(scene()), nullptr);
  Camera* first = scene().CreateObject("first")->AddComponent<Camera>();
  GameObject* mainObject = scene().CreateObject("main");
  mainObject->SetTag("MainCamera");
  Camera* main = mainObject->AddComponent<Camera>();
  EXPECT_EQ(CameraView::Viewing(scene()), main);  // a tie goes to the main camera
  Camera* cutScene = scene().CreateObject("cut")->AddComponent<Camera>();
  cutScene->depth = 1.0f;
  EXPECT_EQ(CameraView::Viewing(scene()), cutScene);
  cutScene->gameObject()->SetActive(false);  // the cut-scene ends
  main->SetEnabled(false);
  EXPECT_EQ(CameraView::Viewing(scene()), first);
}

TEST_F(DrawQueueTest, MinimapFollowsItsTargetOrShowsWhatItsCameraSeesFromAbove) {
  GameObject* bike = scene().CreateObject("bike");
  bike->transform()->SetPosition({10, 2, 30});
  bike->transform()->SetEulerAngles({0, 45, 0});
  MinimapView* map = scene().CreateObject("map")->AddComponent<MinimapView>();
  map->target = bike;
  map->metresAcross = 80.0f;
  MinimapFrame f = MinimapFrame::Of(*map);
  EXPECT_EQ(f.center, Vec3(10, 2, 30));
  EXPECT_NEAR(f.heading, 45.0f, 1e-3f);
  EXPECT_FLOAT_EQ(f.metresAcross, 80.0f);
  map->turnWithTarget = false;
  EXPECT_FLOAT_EQ(MinimapFrame::Of(*map).heading, 0.0f);

  // A follow camera 50 m over the bike with a 90 degree view covers 100 m.
  GameObject* eye = scene().CreateObject("map camera");
  eye->transform()->SetPosition({10, 52, 30});
  eye->transform()->SetEulerAngles({90, 120, 0});
  Camera* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 90.0f;
  camera->depth = 5.0f;  // deeper than the main camera, yet it only feeds the map
  eye->AddComponent<FollowCamera>()->SetTarget(bike->transform());
  Camera* main = scene().CreateObject("main")->AddComponent<Camera>();
  EXPECT_EQ(CameraView::Viewing(scene()), camera);
  map->camera = eye;
  f = MinimapFrame::Of(*map);
  EXPECT_EQ(f.center, Vec3(10, 2, 30));
  EXPECT_NEAR(f.heading, 120.0f, 1e-2f);
  EXPECT_NEAR(f.metresAcross, 100.0f, 1e-2f);
  EXPECT_EQ(CameraView::Viewing(scene()), main);
}

TEST(CameraViewTest, KeepsRightUpAndDepthThroughTheProjection) {
  auto ndc = [](const CameraView& v, const Vec3& p) {
    const Vec4 clip = v.viewProjection() * Vec4(p, 1);
    return Vec4(Vec3(clip) / clip.w, clip.w);
  };
  // Looking down +z from the origin.
  const CameraView ahead = CameraView::Make({0, 0, 0}, Quat(1, 0, 0, 0), 60, 0.1f, 100, 16.f / 9);
  EXPECT_NEAR(ndc(ahead, {0, 0, 10}).x, 0.0f, 1e-5f);
  EXPECT_GT(ndc(ahead, {1, 0, 10}).x, 0.0f);                     // +x is on the right of the screen
  EXPECT_GT(ndc(ahead, {0, 1, 10}).y, 0.0f);                     // +y is up
  EXPECT_LT(ndc(ahead, {0, 0, 5}).z, ndc(ahead, {0, 0, 50}).z);  // nearer is smaller depth
  EXPECT_LT(ndc(ahead, {0, 0, -10}).w, 0.0f);                    // behind the camera
  EXPECT_NEAR(ndc(ahead, {0, 0, 100}).z, 1.0f, 1e-4f);
  // Turned to face +x, the camera's right is -z.
  const CameraView turned =
      CameraView::Make({0, 0, 0}, QuatFromEuler({0, 90, 0}), 60, 0.1f, 100, 1.0f);
  EXPECT_NEAR(ndc(turned, {10, 0, 0}).x, 0.0f, 1e-5f);
  EXPECT_GT(ndc(turned, {10, 0, -1}).x, 0.0f);
  // The minimap's view: straight down, the heading pointing up the picture.
  const CameraView map = CameraView::TopDown({0, 0, 0}, 90.0f, 100.0f);
  EXPECT_NEAR(ndc(map, {0, 0, 0}).x, 0.0f, 1e-5f);
  EXPECT_NEAR(ndc(map, {25, 0, 0}).y, 0.5f, 1e-4f);   // ahead (+x at heading 90) is up
  EXPECT_NEAR(ndc(map, {0, 0, -25}).x, 0.5f, 1e-4f);  // and the right hand side is right
  // A wider field of view shows the same point nearer the centre.
  const CameraView wide = CameraView::Make({0, 0, 0}, Quat(1, 0, 0, 0), 90, 0.1f, 100, 16.f / 9);
  EXPECT_LT(ndc(wide, {1, 0, 10}).x, ndc(ahead, {1, 0, 10}).x);
}

TEST(DemoSceneTest, HundredsOfPiecesDrawInAFewCalls) {
  ResetProcessState();
  Runtime rt;
  const int index = content::RegisterDemoScene(rt);
  ASSERT_TRUE(rt.LoadSceneNow(index));
  DrawQueue q;
  q.Gather(*rt.activeScene());
  EXPECT_GT(q.instanceCount(), 300);
  EXPECT_LE(q.batches().size(), 12u);
  EXPECT_EQ(q.shadows().size(), 1u);
  EXPECT_NE(Camera::main(), nullptr);
}

}  // namespace
