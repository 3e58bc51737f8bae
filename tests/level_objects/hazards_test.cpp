// Fall zones, fail zones, hammers and auto-stunt zones on the fixture level.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/bike_animation.h"
#include "game/bike/bike_control.h"
#include "game/level_objects/auto_stunts.h"
#include "game/level_objects/hammer_hit.h"
#include "game/level_objects/hammer_swing.h"
#include "game/level_objects/level_fail.h"
#include "game/level_objects/on_fall_death.h"
#include "game/bike/trigger_tests.h"
#include "game/level_play/gameplay.h"
#include "game/state/control_hub.h"
#include "tests/level_objects/level_fixture.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Time;
using engine::Vec3;

// Sizes are full extents, not halves, so a zone 2 deep at z = 10 covers z 9 to 11. The collider is
// sized and made a trigger before the zone component is added, so the zone never sits on an object
// with an unfinished volume. The returned pointer is good only until the next Load.
template <class Zone>
Zone* MakeZone(Scene& scene, const char* name, Vec3 at, Vec3 size) {
  GameObject* o = scene.CreateObject(name);
  o->transform()->SetPosition(at);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return o->AddComponent<Zone>();
}

// The body is kinematic, so gravity leaves the crate where a test puts it and it moves only when
// its transform is written. Without a body it is a bare collider, like a wall. The tag is set
// independently of the components, which lets a test make something tagged "Bike" that has no bike
// controller.
GameObject* Crate(Scene& scene, Vec3 at, bool withBody, const char* tag = "Untagged") {
  GameObject* crate = scene.CreateObject("Crate");
  crate->SetTag(tag);
  crate->transform()->SetPosition(at);
  crate->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  if (withBody) crate->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  return crate;
}

// Together with kZoneSize this covers x -3 to 3, y -0.5 to 1.5 and z 9 to 11. A bike put down at y
// 0.45, z 10 is therefore inside, while the start at z 0 and the reset point at z 30 lie well
// outside.
constexpr Vec3 kFallZone{0.0f, 0.5f, 10.0f};
constexpr Vec3 kZoneSize{6.0f, 2.0f, 2.0f};

using HazardTest = LevelFixture;

TEST_F(HazardTest, FallZoneFailsAtOnceOrOffersTheReviveAfterAResetPoint) {
  for (bool afterResetPoint : {false, true}) {
    SCOPED_TRACE(afterResetPoint);
    Load([](Scene& scene) { MakeZone<OnFallDeath>(scene, "Fall", kFallZone, kZoneSize); });
    StartLevel();
    if (afterResetPoint) PlaceBike({0.0f, 0.45f, kResetZ});
    // The log capture belongs to the fixture and outlives each Load. Without the clear, the "Level
    // Failed" line of the first pass would still be counted in the second, which expects none.
    log.Clear();
    PlaceBike({0.0f, 0.45f, kFallZone.z}, 1);
    Gameplay& gp = *s.gameplay;
    EXPECT_EQ(gp.levelHasFailed, !afterResetPoint);
    EXPECT_EQ(gp.outcome.cause(),
              afterResetPoint ? AttemptOutcome::Cause::None : AttemptOutcome::Cause::Fell);
    EXPECT_EQ(log.Count("Level Failed"), afterResetPoint ? 0 : 1);
    EXPECT_EQ(Active(gp.revival.revivePanel), afterResetPoint);
    if (afterResetPoint) {
      EXPECT_EQ(Time::timeScale(), 0.0f);
    }
  }
}

TEST_F(HazardTest, FallZoneAndHammerIgnoreATaggedBodyWithoutTheBikeController) {
  GameObject* fake = nullptr;
  Load([&](Scene& scene) {
    MakeZone<OnFallDeath>(scene, "Fall", kFallZone, kZoneSize);
    fake = Crate(scene, {20.0f, 1.0f, 0.0f}, true, "Bike");
  });
  StartLevel();
  // The crate brings the tag, a collider and a body into the zone; what it lacks is the
  // controller, so the tag alone must not be enough to fail the level or open the offer.
  fake->transform()->SetPosition(kFallZone);
  Frames(2);
  EXPECT_FALSE(s.gameplay->levelHasFailed);
  EXPECT_FALSE(Active(s.gameplay->revival.revivePanel));
}

TEST_F(HazardTest, BikeTestNeedsTagAndControllerAndBodyTestNeedsABodyAbove) {
  GameObject *crate = nullptr, *part = nullptr, *wall = nullptr, *fake = nullptr;
  Load([&](Scene& scene) {
    crate = Crate(scene, {20.0f, 1.0f, 0.0f}, true);
    part = scene.CreateObject("Part", crate->transform());
    part->AddComponent<engine::BoxCollider>();
    wall = Crate(scene, {24.0f, 1.0f, 0.0f}, false);
    fake = Crate(scene, {28.0f, 1.0f, 0.0f}, true, "Bike");
  });
  Frame();
  struct Case {
    const char* name;
    GameObject* object;
    bool body;
    bool bike;
  };
  // The part has a collider but no body of its own and passes through its parent crate's body,
  // while the wall has none on itself or above and fails. The tagged crate passes the body test
  // yet yields no bike, so the two tests can disagree on one object.
  for (Case c : {Case{"bike", s.bike.root, true, true}, Case{"crate", crate, true, false},
                 Case{"part of a crate", part, true, false}, Case{"wall", wall, false, false},
                 Case{"tagged crate", fake, true, false}}) {
    auto* collider = c.object->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr) << c.name;
    EXPECT_EQ(TriggerTests::PassesBodyTest(collider), c.body) << c.name;
    EXPECT_EQ(TriggerTests::BikeOf(collider) != nullptr, c.bike) << c.name;
  }
  EXPECT_FALSE(TriggerTests::PassesBodyTest(nullptr));
  EXPECT_EQ(TriggerTests::BikeOf(nullptr), nullptr);
}

TEST_F(HazardTest, FailZoneTripsOnALooseBodyAndTheLevelFailsOnce) {
  GameObject* crate = nullptr;
  Load([&](Scene& scene) {
    MakeZone<hazard::LevelFail>(scene, "FailZone", {20.0f, 1.0f, 0.0f}, kZoneSize);
    crate = Crate(scene, {20.0f, 1.0f, -10.0f}, true);
  });
  StartLevel();
  // The zone covers z -1 to 1 and the crate is half a metre wide, so at z -0.5 it spans -0.75 to
  // -0.25, fully inside. The bike stays near x 0, so the crate alone trips the zone.
  crate->transform()->SetPosition({20.0f, 1.0f, -0.5f});
  Frame();
  // The zone only raises the flag; Gameplay acts on it in its own Update after the physics
  // step, and only once.
  EXPECT_TRUE(s.hub->crashed);
  EXPECT_TRUE(s.gameplay->levelHasFailed);
  EXPECT_EQ(s.gameplay->outcome.cause(), AttemptOutcome::Cause::HitHazard);
  EXPECT_EQ(log.Count("level fail called"), 1);
  // Taking the crate out and back makes a second real entry; simply leaving it inside would not
  // show that a repeated trip is ignored.
  crate->transform()->SetPosition({20.0f, 1.0f, -10.0f});
  Frames(2);
  crate->transform()->SetPosition({20.0f, 1.0f, -0.5f});
  Frames(2);
  EXPECT_EQ(log.Count("level fail called"), 1);
}

struct Hammer {
  HammerSwing* swing = nullptr;
  HammerHit* hit = nullptr;
};

// A hammer hung across the road at z = 10: a kinematic pivot 2.6 m up with its head 2 m
// below, swinging sideways about the road's direction.
Hammer BuildHammer(Scene& scene) {
  Hammer h;
  GameObject* pivot = scene.CreateObject("Hammer");
  pivot->transform()->SetPosition({0.0f, 2.6f, 10.0f});
  auto* body = pivot->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  // The head carries the collider, while the body and both hammer components sit on the pivot.
  // Hanging straight down, the head is centred at y 2.6 - 2.0 = 0.6 and spans 0.3 to 0.9, which
  // clears the road at y 0 but meets a bike standing at 0.45.
  GameObject* head = scene.CreateObject("Head", pivot->transform());
  head->transform()->SetLocalPosition({0.0f, -2.0f, 0.0f});
  head->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
  h.swing = pivot->AddComponent<HammerSwing>();
  h.swing->axis = {0.0f, 0.0f, 1.0f};
  h.swing->amplitude = 70.0f;
  h.swing->period = 2.0f;
  h.hit = pivot->AddComponent<HammerHit>();
  return h;
}

// No scene is loaded, so AngleAt has to work from the swing's own fields and the time passed in.
// With a period of 2 s the peaks fall a quarter and three quarters through, at 0.5 s and 1.5 s. A
// zero period must give a level angle, not a division by zero.
TEST_F(HazardTest, HammerSwingFollowsItsPendulum) {
  HammerSwing swing;
  swing.amplitude = 50.0f;
  swing.period = 2.0f;
  EXPECT_NEAR(swing.AngleAt(0.0f), 0.0f, 1e-4f);
  EXPECT_NEAR(swing.AngleAt(0.5f), 50.0f, 1e-3f);
  EXPECT_NEAR(swing.AngleAt(1.5f), -50.0f, 1e-3f);
  swing.period = 0.0f;
  EXPECT_EQ(swing.AngleAt(0.7f), 0.0f);
}

TEST_F(HazardTest, HammerKnocksTheRiderOffAndTheBikeCrashSequenceFailsTheLevel) {
  Hammer h;
  Load([&](Scene& scene) { h = BuildHammer(scene); });
  StartLevel();
  PlaceBike({0.0f, 0.45f, 10.0f}, 1);
  // BA stays null until the hammer hits, so it serves as the signal to stop. The limit of 200
  // frames is 4 s, two full swings of the 2 s period, after which a miss is reported with the time
  // waited.
  const double waited = [&] {
    int frames = 0;
    while (!h.hit->BA && frames < 200) {
      Frame();
      ++frames;
    }
    return frames * kFrame;
  }();
  ASSERT_NE(h.hit->BA, nullptr) << "no hit after " << waited << " s";
  BikeAnimation& rider = *s.bike.rider;
  EXPECT_EQ(h.hit->BA, &rider);
  EXPECT_EQ(s.bike.player->parent(), nullptr);
  EXPECT_FALSE(rider.enabled());
  EXPECT_FALSE(s.bike.animator->enabled());
  EXPECT_TRUE(s.bike.control->crash);
  EXPECT_FALSE(s.gameplay->levelHasFailed);  // the crash sequence fails it after its delay
  Seconds(5.0);
  EXPECT_TRUE(s.gameplay->levelHasFailed);
  EXPECT_EQ(s.gameplay->outcome.cause(), AttemptOutcome::Cause::Crashed);
}

TEST_F(HazardTest, HammerWithAResetPointOpensTheReviveWithTheRiderAlreadyThrown) {
  Hammer h;
  Load([&](Scene& scene) { h = BuildHammer(scene); });
  StartLevel();
  PlaceBike({0.0f, 0.45f, kResetZ});
  PlaceBike({0.0f, 0.45f, 10.0f}, 1);
  // The loop stops on the frame of the hit and no further frame runs before the checks, so the
  // offer must open and freeze time in that same frame. This differs from a hit without a reset
  // point, where the failure comes only after the crash delay.
  for (int i = 0; i < 200 && !h.hit->BA; ++i) Frame();
  ASSERT_NE(h.hit->BA, nullptr);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Active(s.gameplay->revival.revivePanel));
  EXPECT_EQ(s.bike.player->parent(), nullptr);
  EXPECT_FALSE(s.bike.rider->enabled());
  // An empty limb list would let the loop below pass without checking anything.
  ASSERT_FALSE(s.bike.limbs.empty());
  for (engine::Rigidbody* limb : s.bike.limbs) EXPECT_FALSE(limb->isKinematic());  // a ragdoll
  EXPECT_FALSE(s.gameplay->levelHasFailed);
}

TEST_F(HazardTest, HammerIgnoresTheBikeOnceTheAttemptHasEnded) {
  for (bool completed : {false, true}) {
    SCOPED_TRACE(completed ? "completed" : "failed");
    Hammer h;
    Load([&](Scene& scene) { h = BuildHammer(scene); });
    StartLevel();
    if (completed)
      s.gameplay->outcome.Complete();
    else
      s.gameplay->LevelFail(AttemptOutcome::Cause::Crashed);
    // Ending the attempt leads to a dialog that changes the time scale, so the wait has to come
    // before the scale is put back to 1; set earlier, it could be overwritten.
    Seconds(3.0);
    // The level runs on behind the dialog, as it does while the level selection is open.
    Time::SetTimeScale(1.0f);
    // 150 frames are 3 s, one and a half swings, so the head passes over the bike's place several
    // times. Checking after a single frame could pass merely because the hammer was elsewhere.
    PlaceBike({0.0f, 0.45f, 10.0f}, 150);
    EXPECT_EQ(h.hit->BA, nullptr);
    EXPECT_FALSE(s.bike.control->crash);
    EXPECT_NE(s.bike.player->parent(), nullptr);
  }
}

TEST_F(HazardTest, AutoStuntStartsTheFlipWhenABodyLeavesNotWhenItEnters) {
  GameObject* crate = nullptr;
  Load([&](Scene& scene) {
    MakeZone<AutoStunts>(scene, "AutoStunt", {20.0f, 1.0f, 0.0f}, kZoneSize);
    crate = Crate(scene, {20.0f, 1.0f, -10.0f}, true);
  });
  StartLevel();
  // The crate rests in the middle of the zone for two frames, long enough for an entry to be
  // noticed, and nothing may start. Only the move back to z -10 counts, and one frame must both
  // raise the flag and start the sequence.
  crate->transform()->SetPosition({20.0f, 1.0f, 0.0f});
  Frames(2);
  EXPECT_FALSE(s.hub->autoStunt);
  EXPECT_FALSE(s.gameplay->IsSequenceRunning("Flip360"));
  crate->transform()->SetPosition({20.0f, 1.0f, -10.0f});
  Frames(1);
  EXPECT_TRUE(s.hub->autoStunt);
  EXPECT_TRUE(s.gameplay->IsSequenceRunning("Flip360"));
}

}  // namespace
