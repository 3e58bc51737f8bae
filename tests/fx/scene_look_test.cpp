// The follow camera's place in the frame and its resting pose; render settings per scene.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/fx/follow_camera.h"
#include "engine/fx/render_settings.h"

using namespace engine;

namespace {

// Moves its object one metre forward every Update.
class Mover : public Component {
 public:
  void Update() override { transform()->Translate({0.0f, 0.0f, 1.0f}); }
};

// Compares the distance between the points rather than each axis, so the tolerance is the radius
// of a ball around b.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(glm::length(a - b), 0.0f, tolerance)
      << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
      << ")";
}

TEST(FollowCameraTest, SitsBehindAndAboveTheTargetAfterItMovedAndEasesIntoTurns) {
  Time::Reset();
  Runtime rt;
  GameObject* bike = nullptr;
  FollowCamera* camera = nullptr;
  rt.AddScene("S", [&](Scene& s) {
    bike = s.CreateObject("bike");
    bike->AddComponent<Mover>();
    camera = s.CreateObject("camera")->AddComponent<FollowCamera>();
    camera->distance = 6.0f;
    camera->height = 2.0f;
    camera->SetTarget(bike->transform());
  });
  rt.LoadSceneNow(0);
  rt.Frame(0.02);
  // The bike moved to z = 1 in Update; the camera placed itself after that.
  ExpectNear(camera->transform()->position(), {0.0f, 2.0f, -5.0f});
  // From (0, 2, -5) the camera looks at the bike's origin at (0, 0, 1), which is a step of (0, -2,
  // 6).
  ExpectNear(camera->transform()->forward(), glm::normalize(Vec3(0.0f, -2.0f, 6.0f)));

  // With the mover off the bike stays at z = 1, so the turn alone changes where the camera
  // belongs.
  bike->GetComponent<Mover>()->SetEnabled(false);
  bike->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  rt.Frame(0.02);
  float yaw = camera->transform()->eulerAngles().y;
  EXPECT_GT(yaw, 0.0f);
  EXPECT_LT(yaw, 90.0f);  // swinging round, not there yet
  // Four seconds let the easing settle. The bike now faces +x, so 6 behind it and 2 above is (-6,
  // 2, 1); the wider tolerance allows for what is left of the easing.
  rt.RunFrames(200, 0.02);
  ExpectNear(camera->transform()->position(), {-6.0f, 2.0f, 1.0f}, 1e-2f);

  Destroy(bike);
  rt.Frame(0.02);
  rt.Frame(0.02);  // no target: stays put, no crash
  // The reference to the target has to read as null once the bike is destroyed, not point at a
  // dead object.
  EXPECT_EQ(camera->target(), nullptr);
}

TEST(RenderSettingsTest, EachSceneHasItsOwnSettings) {
  Time::Reset();
  Runtime rt;
  auto night = std::make_shared<SkyMaterial>(
      SkyMaterial{"Night", Color::Black(), Color::Black(), Color::Black()});
  rt.AddScene("Night", [&](Scene& s) {
    // Settings are reached through the scene being built, so they belong to that scene whichever
    // one is active.
    RenderSettings::Of(s).skybox = night;
    RenderSettings::Of(s).ambientSkyColor = Color(0.1f, 0.1f, 0.2f);
  });
  rt.AddScene("Plain", [](Scene&) {});
  // Both scenes are registered but none is loaded, so there are no active settings yet.
  EXPECT_EQ(RenderSettings::Active(), nullptr);
  rt.LoadSceneNow("Night");
  ASSERT_NE(RenderSettings::Active(), nullptr);
  EXPECT_EQ(RenderSettings::Active()->skybox->name, "Night");
  EXPECT_EQ(RenderSettings::Active()->ambientSkyColor, Color(0.1f, 0.1f, 0.2f));
  rt.LoadSceneNow("Plain");
  EXPECT_EQ(RenderSettings::Active()->skybox, nullptr);
  // Nothing of Night may carry over: a scene that sets nothing shows the values of a default-made
  // RenderSettings.
  EXPECT_EQ(RenderSettings::Active()->ambientSkyColor, RenderSettings().ambientSkyColor);
}

}  // namespace
