// Scenery and feedback components on small fixture scenes: the background cross-fade, the
// praise pop-up and the cut-scene camera path.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/level_objects/appreciation_text.h"
#include "game/level_objects/back_ground_change.h"
#include "game/level_objects/camera_path.h"
#include "game/process_state.h"
#include "game/state/control_hub.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::Scene;
using engine::Sprite;

// These tests build one small scene each, run it at 60 frames a second and look at the components
// from outside. A builder function creates the objects and hands back pointers to them through a
// fixture struct; Load runs it before returning, so the pointers are ready for the first frame.
// The checks then sit shortly before and after the moment at which something should change.
// Process-wide state is reset around each test, so one test's changes do not reach the next.
constexpr double kFrame = 1.0 / 60.0;

// The name is what the tests recognise a picture by; the size matters only where a component
// copies it.
std::shared_ptr<const Sprite> Picture(const char* name, int width = 4, int height = 2) {
  return Sprite::Solid(name, width, height, {1, 1, 1, 1});
}

struct SceneryTest : ::testing::Test {
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }
  // Loads the scene at index 0, so a test calls this once. The builder is kept by the runtime, and
  // what it captures by reference must live as long as it may be run.
  void Load(std::function<void(Scene&)> build) {
    rt.AddScene("GamePlay", std::move(build));
    ASSERT_TRUE(rt.LoadSceneNow(0));
  }
  // Runs frames until `seconds` of game time at the current time scale have gone.
  void RunSeconds(double seconds) {
    // Adding a half rounds to the nearest frame, so that 2.9 s gives 174 frames even if the
    // division lands just below that.
    rt.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame);
  }
  engine::Runtime rt;
};

// --- background cross-fade ---

struct BackgroundFixture {
  BackGroundChange* bg = nullptr;
  Image* upper = nullptr;
  Image* lower = nullptr;
};

// Starts with "first" above and "second" below; `sprites` holds what comes after them. The fields
// are filled in before any frame runs.
BackgroundFixture BuildBackground(Scene& s, float speed,
                                  std::vector<std::shared_ptr<const Sprite>> sprites) {
  BackgroundFixture f;
  GameObject* root = s.CreateObject("Background");
  f.upper = s.CreateObject("bG1", root->transform())->AddComponent<Image>();
  f.lower = s.CreateObject("bG2", root->transform())->AddComponent<Image>();
  f.upper->sprite = Picture("first");
  f.lower->sprite = Picture("second");
  f.bg = root->AddComponent<BackGroundChange>();
  f.bg->bG1 = f.upper;
  f.bg->bG2 = f.lower;
  f.bg->speed = speed;
  f.bg->sprites = std::move(sprites);
  return f;
}

TEST_F(SceneryTest, BackgroundRestsThreeSecondsThenFadesIntoTheNextPicture) {
  BackgroundFixture f;
  auto third = Picture("third");
  Load([&](Scene& s) { f = BuildBackground(s, 2.0f, {third}); });

  RunSeconds(2.9);
  EXPECT_FALSE(f.bg->change);
  EXPECT_FLOAT_EQ(f.upper->color.a, 1.0f);

  // 3.15 s in all: the fade has run for about 0.15 s, which at speed 2 leaves the upper picture at
  // an alpha near 0.7.
  RunSeconds(0.25);  // the rest is over and the fade is under way
  EXPECT_TRUE(f.bg->change);
  EXPECT_LT(f.upper->color.a, 1.0f);
  EXPECT_GT(f.upper->color.a, 0.0f);
  EXPECT_FLOAT_EQ(f.lower->color.a, 1.0f);

  // The fade ended near 3.5 s. The upper image took over the lower picture at full alpha, and the
  // lower one took the next from the list.
  RunSeconds(0.6);  // 2 alpha a second: gone after half a second, then the pictures move up
  EXPECT_FALSE(f.bg->change);
  EXPECT_EQ(f.upper->sprite->name(), "second");
  EXPECT_FLOAT_EQ(f.upper->color.a, 1.0f);
  EXPECT_EQ(f.lower->sprite->name(), "third");

  // At 6.25 s the second rest, begun near 3.5 s, still has a quarter of a second to go.
  RunSeconds(2.5);  // a new rest has begun
  EXPECT_FALSE(f.bg->change);
  EXPECT_FLOAT_EQ(f.upper->color.a, 1.0f);
}

TEST_F(SceneryTest, BackgroundWithSpeedZeroNeverLeavesItsFirstPicture) {
  BackgroundFixture f;
  Load([&](Scene& s) { f = BuildBackground(s, 0.0f, {Picture("third")}); });
  RunSeconds(20.0);
  // The fade does begin after the rest, but alpha never falls, so it never finishes and no picture
  // moves up.
  EXPECT_TRUE(f.bg->change);
  EXPECT_FLOAT_EQ(f.upper->color.a, 1.0f);
  EXPECT_EQ(f.upper->sprite->name(), "first");
  EXPECT_EQ(f.lower->sprite->name(), "second");
}

TEST_F(SceneryTest, BackgroundWithoutPicturesKeepsTheLowerOne) {
  BackgroundFixture f;
  Load([&](Scene& s) { f = BuildBackground(s, 4.0f, {}); });
  // Three seconds of rest and a quarter for the fade at speed 4. With an empty list the upper
  // image still takes the lower picture, and the lower one has nothing to change to.
  RunSeconds(3.5);
  EXPECT_FALSE(f.bg->change);
  EXPECT_EQ(f.upper->sprite->name(), "second");
  EXPECT_EQ(f.lower->sprite->name(), "second");
}

// --- praise pop-up ---

struct PraiseFixture {
  controlHub* hub = nullptr;
  GameObject* praise = nullptr;
  Image* image = nullptr;
};

PraiseFixture BuildPraise(Scene& s) {
  PraiseFixture f;
  f.hub = s.CreateObject(controlHub::kObjectName)->AddComponent<controlHub>();
  f.praise = s.CreateObject("AppreciationText");
  f.praise->AddComponent<engine::UIRect>();
  f.image = f.praise->AddComponent<Image>();
  auto* text = f.praise->AddComponent<AppreciationText>();
  // Both good pictures have the same size, so the size test holds whichever one is picked; the bad
  // one differs.
  text->Good = {Picture("good0", 30, 10), Picture("good1", 30, 10)};
  text->Bad = {Picture("bad0", 50, 20)};
  // Left hidden, so that activating it in a test counts as a new showing.
  f.praise->SetActive(false);
  return f;
}

TEST_F(SceneryTest, PraisePicksFromBadAfterACrashAndFromGoodOtherwise) {
  PraiseFixture f;
  Load([&](Scene& s) { f = BuildPraise(s); });
  // The third round returns to good, which shows that the flag is read at each showing and not
  // remembered. It must be set before the object is activated.
  for (bool crashed : {false, true, false}) {
    f.hub->crashed = crashed;
    f.praise->SetActive(true);
    rt.Frame(kFrame);
    ASSERT_TRUE(f.image->sprite);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(f.image->sprite->name().rfind(crashed ? "bad" : "good", 0), 0u)
        << f.image->sprite->name();
    f.praise->SetActive(false);
  }
}

TEST_F(SceneryTest, PraiseHidesAfterOneSecondAndAnEarlyHideCancelsThePendingOne) {
  PraiseFixture f;
  Load([&](Scene& s) { f = BuildPraise(s); });
  f.praise->SetActive(true);
  RunSeconds(0.9);
  EXPECT_TRUE(f.praise->activeSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(f.praise->activeSelf());

  f.praise->SetActive(true);
  RunSeconds(0.5);
  f.praise->SetActive(false);  // the first hide must not reach the second showing
  RunSeconds(0.1);
  f.praise->SetActive(true);
  // 1.2 s after the first showing, when its hide at 1.0 s would already have struck, but only 0.6
  // s into the second.
  RunSeconds(0.6);
  EXPECT_TRUE(f.praise->activeSelf());
  RunSeconds(0.5);
  EXPECT_FALSE(f.praise->activeSelf());
}

TEST_F(SceneryTest, PraiseTakesItsSpriteSizeAndHidesInTheFrameTheGameSlowsDown) {
  PraiseFixture f;
  Load([&](Scene& s) { f = BuildPraise(s); });
  f.praise->SetActive(true);
  rt.Frame(kFrame);
  ASSERT_NE(f.praise->GetComponent<engine::UIRect>(), nullptr);
  EXPECT_EQ(f.praise->GetComponent<engine::UIRect>()->size, engine::Vec2(30, 10));

  // Only a frame or two have passed, far from the full second, so the hide can come only from the
  // slower time scale.
  engine::Time::SetTimeScale(0.89f);
  rt.Frame(kFrame);
  EXPECT_FALSE(f.praise->activeSelf());
}

// --- cut-scene camera path ---

TEST_F(SceneryTest, CameraPathBlendsBetweenKeysAndReportsItsEndOnce) {
  CameraPath* path = nullptr;
  int ends = 0;
  Load([&](Scene& s) {
    path = s.CreateObject("CutsceneCamera")->AddComponent<CameraPath>();
    path->keys = {{0.0f, {0, 0, 0}, {0, 0, 0}},
                  {1.0f, {10, 0, 0}, {0, 90, 0}},
                  {2.0f, {10, 0, 10}, {0, 90, 0}}};
    path->onFinished = [&ends] { ++ends; };
  });
  engine::Vec3 p;
  engine::Quat q;
  // Halfway between the first two keys: x goes from 0 to 10 and the turn from 0 to 90 degrees,
  // giving 5 and 45. Times outside the keys hold the first or the last pose.
  ASSERT_TRUE(path->PoseAt(0.5f, p, q));
  EXPECT_NEAR(p.x, 5.0f, 1e-4f);
  EXPECT_NEAR(engine::EulerFromQuat(q).y, 45.0f, 1e-3f);
  ASSERT_TRUE(path->PoseAt(-1.0f, p, q));
  EXPECT_EQ(p, engine::Vec3(0, 0, 0));
  ASSERT_TRUE(path->PoseAt(5.0f, p, q));
  EXPECT_EQ(p, engine::Vec3(10, 0, 10));

  RunSeconds(1.5);
  // The camera covers 10 units a second here, about 0.17 a frame, so the tolerance allows for a
  // frame of difference.
  EXPECT_NEAR(path->transform()->position().z, 5.0f, 0.3f);
  EXPECT_EQ(ends, 0);
  RunSeconds(1.0);
  // The path ended at 2 s; this further second would expose an end reported again.
  RunSeconds(1.0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(path->transform()->position(), engine::Vec3(10, 0, 10));
}

}  // namespace
