// How the driver reads a course, on small fixtures built here: the free lane across a narrow
// raised deck with red strips on it, the middle line traced round a corner, its own bike seen
// through, and where a swinging hammer's head will be when the bike gets there.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "driver/course_scan.h"
#include "driver/hammer_watch.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/level_objects/hammer_swing.h"
#include "game/process_state.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kTop = 2.0f;  // the deck's surface

class CourseReading : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    runtime.reset();
    ResetProcessState();
    engine::Log::SetConsoleEnabled(true);
  }

  void Load(std::function<void(engine::Scene&)> build) {
    runtime = std::make_unique<engine::Runtime>();
    runtime->AddScene("Course", [build](engine::Scene& scene) { build(scene); });
    ASSERT_TRUE(runtime->LoadSceneNow(0));
    runtime->Frame(1.0 / 60.0);
  }

  // A solid box whose top face is at `top`, centred on (x, z), turned by `yaw`.
  static GameObject* Block(engine::Scene& scene, float x, float z, Vec3 size, float top = kTop,
                           float yaw = 0.0f) {
    GameObject* o = scene.CreateObject("Block");
    o->transform()->SetPosition(Vec3(x, top - size.y * 0.5f, z));
    o->transform()->SetEulerAngles(Vec3(0.0f, yaw, 0.0f));
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
  }
  // A red strip: a trigger box lying on the deck.
  static const engine::BoxCollider* Strip(engine::Scene& scene, float x, float z, float width,
                                          float length) {
    GameObject* o = scene.CreateObject("Strip");
    o->transform()->SetPosition(Vec3(x, kTop + 1.0f, z));
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(Vec3(width, 2.0f, length));
    box->SetIsTrigger(true);
    return box;
  }

  std::unique_ptr<engine::Runtime> runtime;
};

// A 5 m deck along z, raised 8 m over the ground, with one strip at z = 30 when asked.
struct StripCase {
  const char* what;
  float stripX, stripWidth;  // no strip when the width is 0
  float laneX, laneWidth;    // expected middle and width of the free lane at z = 30
};

class LaneAcrossTheDeck : public CourseReading, public ::testing::WithParamInterface<StripCase> {};

TEST_P(LaneAcrossTheDeck, IsTheMiddleOfTheWiderFreeSide) {
  const StripCase c = GetParam();
  CourseScan scan;
  Load([&](engine::Scene& scene) {
    Block(scene, 0.0f, 30.0f, Vec3(5.0f, 8.0f, 80.0f));
    Block(scene, 0.0f, 30.0f, Vec3(200.0f, 1.0f, 200.0f), kTop - 8.0f);  // the ground below
    if (c.stripWidth > 0.0f)
      scan.SetHazards({Strip(scene, c.stripX, 30.0f, c.stripWidth, 6.0f)}, 0.0f);
  });
  CourseScan::Settings settings = scan.settings();
  // Probed off the middle, as a bike riding near one edge looks across.
  std::optional<CourseScan::Lane> lane =
      scan.LaneAt(Vec3(0.8f, kTop, 30.0f), Vec3(1.0f, 0.0f, 0.0f), kTop, settings.laneHalfSpan,
                  settings.laneMinWidth);
  ASSERT_TRUE(lane.has_value()) << c.what;
  EXPECT_NEAR(lane->centre.x, c.laneX, 0.1f) << c.what;
  EXPECT_NEAR(lane->width, c.laneWidth, 0.15f) << c.what;
  EXPECT_NEAR(lane->centre.y, kTop, 0.01f) << c.what;
  EXPECT_TRUE(lane->bounded) << c.what;
}

// The lane keeps the bike's half width (0.4 m) off a strip's sides.
INSTANTIATE_TEST_SUITE_P(
    Strips, LaneAcrossTheDeck,
    ::testing::Values(StripCase{"a bare deck", 0.0f, 0.0f, 0.0f, 5.0f},
                      StripCase{"a strip on the right edge", 2.05f, 0.9f, -0.65f, 3.7f},
                      StripCase{"a strip left of the middle", -0.5f, 1.8f, 1.65f, 1.7f},
                      StripCase{"a strip right of the middle", 0.5f, 1.8f, -1.65f, 1.7f}));

TEST_F(CourseReading, NoLaneWhereAStripLeavesTooLittleRoomOrThereIsNoGround) {
  CourseScan scan;
  Load([&](engine::Scene& scene) {
    Block(scene, 0.0f, 30.0f, Vec3(5.0f, 8.0f, 80.0f));
    scan.SetHazards({Strip(scene, 0.0f, 30.0f, 3.0f, 6.0f)}, 0.0f);
  });
  const CourseScan::Settings s = scan.settings();
  EXPECT_FALSE(scan.LaneAt(Vec3(0.0f, kTop, 30.0f), Vec3(1.0f, 0.0f, 0.0f), kTop, s.laneHalfSpan,
                           s.laneMinWidth))
      << "a metre either side of a 3 m strip does not take the bike";
  EXPECT_FALSE(scan.LaneAt(Vec3(0.0f, kTop, 90.0f), Vec3(1.0f, 0.0f, 0.0f), kTop, s.laneHalfSpan,
                           s.laneMinWidth))
      << "past the deck's end";
}

// On open ground most of a look across is settled by a few rays over one flat deck; a thin
// wall or a narrow gap between them still ends the lane where it stands.
TEST_F(CourseReading, AThinWallOrANarrowGapOnOpenGroundEndsTheLane) {
  CourseScan scan;
  Load([&](engine::Scene& scene) {
    // The deck runs from x = -40 to 4.9 and on from 5.4, with a gap of half a metre between.
    Block(scene, -17.55f, 30.0f, Vec3(44.9f, 1.0f, 80.0f));
    Block(scene, 25.2f, 30.0f, Vec3(39.6f, 1.0f, 80.0f));
    Block(scene, -3.0f, 30.0f, Vec3(0.3f, 3.0f, 4.0f), kTop + 3.0f);  // a wall too tall to ride
  });
  const CourseScan::Settings s = scan.settings();
  std::optional<CourseScan::Lane> lane = scan.LaneAt(
      Vec3(0.0f, kTop, 30.0f), Vec3(1.0f, 0.0f, 0.0f), kTop, s.laneHalfSpan, s.laneMinWidth);
  ASSERT_TRUE(lane.has_value());
  EXPECT_TRUE(lane->bounded);
  EXPECT_NEAR(lane->centre.x, (-2.85f + 4.9f) * 0.5f, 0.1f);
  EXPECT_NEAR(lane->width, 4.9f + 2.85f, 0.15f);
  // And with neither, the look reaches its limit on both sides.
  lane = scan.LaneAt(Vec3(-20.0f, kTop, 30.0f), Vec3(1.0f, 0.0f, 0.0f), kTop, s.laneHalfSpan,
                     s.laneMinWidth);
  ASSERT_TRUE(lane.has_value());
  EXPECT_FALSE(lane->bounded);
  EXPECT_NEAR(lane->width, 2.0f * s.laneHalfSpan, 0.01f);
  EXPECT_NEAR(lane->centre.y, kTop, 0.01f);
}

TEST_F(CourseReading, TheLineFollowsTheMiddleRoundACornerAndEndsAtTheGap) {
  CourseScan scan;
  Load([&](engine::Scene& scene) {
    // North 40 m, then a quarter turn right of radius 15 m in 5-degree pieces, then east 20 m.
    Block(scene, 0.0f, 20.0f, Vec3(5.0f, 8.0f, 40.5f));
    for (int k = 0; k < 18; ++k) {
      const float a = (static_cast<float>(k) + 0.5f) * 5.0f * engine::kDegToRad;
      Block(scene, 15.0f - 15.0f * std::cos(a), 40.0f + 15.0f * std::sin(a), Vec3(5.0f, 8.0f, 1.8f),
            kTop, (static_cast<float>(k) + 0.5f) * 5.0f);
    }
    Block(scene, 25.0f, 55.0f, Vec3(20.5f, 8.0f, 5.0f));
  });
  const CourseScan::Trace trace = scan.TraceCourse(Vec3(1.0f, kTop + 0.8f, 5.0f), 0.0f, 120.0f);
  ASSERT_GE(trace.points.size(), 20u);
  EXPECT_TRUE(trace.reachedEnd);
  EXPECT_TRUE(trace.endsAtGap) << "nothing beyond the end of the east leg";
  EXPECT_EQ(trace.bounded, static_cast<int>(trace.points.size()) - 1);
  for (size_t i = 1; i < trace.points.size(); ++i) {
    const Vec3 p = trace.points[i];
    // How far off the middle line: the north leg, the arc, or the east leg.
    float off;
    if (p.z <= 40.0f)
      off = std::fabs(p.x);
    else if (p.x >= 15.0f)
      off = std::fabs(p.z - 55.0f);
    else
      off = std::fabs(std::hypot(p.x - 15.0f, p.z - 40.0f) - 15.0f);
    EXPECT_LT(off, 0.35f) << "point " << i << " at (" << p.x << ", " << p.z << ")";
  }
  EXPECT_GT(trace.points.back().x, 30.0f) << "followed the east leg to its end";
}

TEST_F(CourseReading, TheRidersOwnBikeIsNoGround) {
  CourseScan scan;
  GameObject* bike = nullptr;
  Load([&](engine::Scene& scene) {
    Block(scene, 0.0f, 0.0f, Vec3(5.0f, 8.0f, 20.0f));
    bike = scene.CreateObject("Bike");
    bike->transform()->SetPosition(Vec3(0.0f, kTop + 0.8f, 0.0f));
    GameObject* body = scene.CreateObject("Body", bike->transform());
    body->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.6f, 1.0f, 2.0f));
  });
  EXPECT_NEAR(*scan.GroundAt(Vec3(0.0f, 0.0f, 0.0f), kTop), kTop + 1.3f, 0.01f)
      << "without being told, the bike's body reads as ground";
  scan.SetRider(bike->transform());
  EXPECT_NEAR(*scan.GroundAt(Vec3(0.0f, 0.0f, 0.0f), kTop), kTop, 0.01f);
}

// A hammer hung 15.5 m over the deck at z = 20, swinging across it (55 degrees either way,
// every 3 s), its 13.8 m arm ending in a 2.4 m head.
class HammerTiming : public CourseReading {
 protected:
  void SetUp() override {
    CourseReading::SetUp();
    Load([this](engine::Scene& scene) {
      GameObject* pivot = scene.CreateObject("Hammer");
      pivot->transform()->SetPosition(Vec3(0.0f, kTop + 15.5f, 20.0f));
      hammer = pivot->AddComponent<HammerSwing>();
      hammer->amplitude = 55.0f;
      hammer->period = 3.0f;
      GameObject* head = scene.CreateObject("Head", pivot->transform());
      head->transform()->SetLocalPosition(Vec3(0.0f, -13.8f, 0.0f));
      head->transform()->SetLocalScale(Vec3(2.4f, 1.2f, 1.2f));
      head->AddComponent<engine::BoxCollider>();
    });
    // The swing has run on a little by the time it is watched.
    for (int i = 0; i < 7; ++i) runtime->Frame(1.0 / 60.0);
  }
  // Seconds from now until the head next hangs straight down.
  float ToNextBottom() const {
    const float e = hammer->elapsed();
    return std::ceil(e / 1.5f) * 1.5f - e;
  }

  HammerSwing* hammer = nullptr;
  HammerWatch watch;
  const Vec3 under{0.0f, kTop, 20.0f};
};

TEST_F(HammerTiming, ForeseesTheHeadFromTheSwingSeenNow) {
  ASSERT_GT(hammer->elapsed(), 0.05f);
  const float bottom = ToNextBottom();
  EXPECT_NEAR(HammerWatch::HeadIn(*hammer, bottom).x, 0.0f, 0.05f);
  EXPECT_NEAR(HammerWatch::HeadIn(*hammer, bottom).y, kTop + 1.7f, 0.05f);
  // A quarter swing later it is out at the end of its reach, up high.
  const Vec3 out = HammerWatch::HeadIn(*hammer, bottom + 0.75f);
  EXPECT_NEAR(std::fabs(out.x), 13.8f * std::sin(55.0f * engine::kDegToRad), 0.05f);
  EXPECT_NEAR(out.z, 20.0f, 0.01f);
  EXPECT_TRUE(watch.ClearDuring(*hammer, under, bottom + 0.4f, bottom + 1.1f));
  EXPECT_FALSE(watch.ClearDuring(*hammer, under, bottom - 0.05f, bottom + 0.05f));
  // At the far end of the deck the head sweeping by is no danger.
  EXPECT_TRUE(watch.ClearDuring(*hammer, Vec3(0.0f, kTop, 40.0f), bottom - 0.5f, bottom + 0.5f));
}

TEST_F(HammerTiming, ByEyeTheSwingIsTimedOnlyOnceItHasBeenWatched) {
  HammerWatch eye;
  eye.TimeByEye();
  // Not yet watched: no moment is known to be clear, so the rider would wait.
  const float clearMoment = ToNextBottom() + 0.75f;
  EXPECT_FALSE(eye.ClearDuring(*hammer, under, clearMoment - 0.1f, clearMoment + 0.1f));
  // Watched for a swing and a half, frame by frame, it is foreseen as the swing itself runs.
  for (int i = 0; i < 270; ++i) {
    runtime->Frame(1.0 / 60.0);
    eye.See(*hammer, 1.0f / 60.0f);
  }
  const HammerWatch::Sighting* seen = eye.SightingOf(*hammer);
  ASSERT_TRUE(seen && seen->known());
  EXPECT_NEAR(seen->period(), 3.0f, 0.05f);
  const float bottom = ToNextBottom();
  for (float at : {bottom, bottom + 1.5f, bottom + 3.0f})
    EXPECT_FALSE(eye.ClearDuring(*hammer, under, at - 0.05f, at + 0.05f)) << at;
  EXPECT_TRUE(eye.ClearDuring(*hammer, under, bottom + 0.4f, bottom + 1.1f));
  EXPECT_TRUE(eye.ClearDuring(*hammer, under, bottom + 1.9f, bottom + 2.6f));
}

TEST_F(HammerTiming, PicksASpeedThatPassesWhileTheHeadIsAway) {
  // At 10 m/s the bike would be under the hammer just as the head comes down.
  const float speed = 10.0f;
  const float distance = speed * (ToNextBottom() + 1.5f);
  std::optional<float> safe = watch.SafeSpeed(*hammer, under, distance, speed, 12.0f);
  ASSERT_TRUE(safe.has_value());
  EXPECT_GT(std::fabs(*safe - speed), 0.4f) << "not the speed that meets the head";
  const float enter = watch.TimeToCover(distance - watch.settings().passHalfLength, speed, *safe);
  const float leave = watch.TimeToCover(distance + watch.settings().passHalfLength, speed, *safe);
  EXPECT_TRUE(watch.ClearDuring(*hammer, under, enter, leave));
}

// Past a flip zone the bike flies on at the speed it left with: a speed that meets the head
// there cannot be put right by riding faster or slower on the far side of the zone.
TEST_F(HammerTiming, APassBeyondAFlipZoneIsRiddenAtTheSpeedTheBikeHas) {
  const float speed = 10.0f;
  const float distance = speed * (ToNextBottom() + 1.5f);
  HammerWatch::Way flying;
  flying.holdFrom = distance;  // the zone is right here
  EXPECT_FALSE(watch.SafeSpeed(*hammer, under, distance, speed, 12.0f, flying).has_value());
  EXPECT_TRUE(watch.SafeSpeed(*hammer, under, distance, speed, 12.0f).has_value())
      << "on the ground the same pass has a speed";
}

// Standing short of a faster hammer, the rider looks at its swing every twentieth of a
// second for a whole swing: from where the watch says to wait a moment to set off comes, from
// nearer none does, however long he looks.
TEST_F(HammerTiming, WaitsWhereAStandingStartStillGetsUnder) {
  hammer->period = 2.4f;
  const float run = watch.StandingStart(*hammer, under, 12.0f);
  ASSERT_GT(run, watch.settings().passHalfLength + 2.0f)
      << "the swing is too quick to start near it";
  ASSERT_LT(run, watch.settings().farthestWait);
  auto goes = [&](float distance) {
    for (int look = 0; look * 3 < 2.4 * 60; ++look) {
      if (watch.SafeSpeed(*hammer, under, distance, 0.0f, 12.0f)) return true;
      for (int f = 0; f < 3; ++f) runtime->Frame(1.0 / 60.0);
    }
    return false;
  };
  EXPECT_TRUE(goes(run));
  EXPECT_FALSE(goes(run - 1.5f));
}

TEST(HammerWatchTiming, TimeToCoverCountsTheChangeOfSpeed) {
  HammerWatch::Settings settings;
  settings.accelerating = 3.0f;
  settings.braking = 5.0f;
  const HammerWatch watch(settings);
  struct Case {
    float distance, speed, target, changeWithin, seconds;
  } cases[] = {
      {20.0f, 10.0f, 10.0f, 1e9f, 2.0f},        // steady
      {0.0f, 10.0f, 4.0f, 1e9f, 0.0f},          // already there
      {24.0f, 0.0f, 6.0f, 1e9f, 2.0f + 3.0f},   // 6 m getting to speed in 2 s, then 18 m at 6
      {6.0f, 0.0f, 12.0f, 1e9f, 2.0f},          // still gathering speed when it gets there
      {15.0f, 10.0f, 5.0f, 1e9f, 1.0f + 1.5f},  // 7.5 m slowing in 1 s, then 7.5 m at 5
      {21.0f, 0.0f, 12.0f, 6.0f, 2.0f + 2.5f},  // 6 m to 6 m/s, then off the ground: 15 m at 6
      {20.0f, 8.0f, 2.0f, 0.0f, 2.5f},          // in the air already: 20 m at 8
  };
  for (const Case& c : cases)
    EXPECT_NEAR(watch.TimeToCover(c.distance, c.speed, c.target, c.changeWithin), c.seconds, 0.01f)
        << c.distance << " m from " << c.speed << " to " << c.target << " changing within "
        << c.changeWithin;
}

}  // namespace
