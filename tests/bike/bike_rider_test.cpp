// The crash, the level-fail delay, the rider's recovery and the rider's animation and IK.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/bike/bike_control.h"
#include "game/bike/bike_math.h"
#include "game/level_play/gameplay.h"
#include "tests/bike/bike_world.h"

namespace {

using engine::AvatarIKGoal;
using engine::Vec3;

// Crashes the bike on a flat street and follows what becomes of bike, rider and level, then checks
// how the rider's animator and IK goals follow the bike. A frame is 0.02 s with one physics step,
// so the durations in the tests turn into exact frame counts. The crash tests let the suspension
// settle, call CrashBike and compare the rider with two opposite states, limp ragdoll or animated
// on the bike. The animation tests set the control's inputs or move the body, run frames and read
// the parameters and goals back from the animator.
class BikeCrash : public BikeWorld {
 protected:
  // The object is created after the bike is built, while the scene loads. Tests that call plain
  // Load leave the pointer null.
  void LoadWithGameplay() {
    Load({}, [this](engine::Scene& scene) {
      gameplay = scene.CreateObject("GamePlay")->AddComponent<Gameplay>();
    });
  }
  // A single kinematic limb or disabled collider makes this false, so a rider that is only half
  // switched over counts neither as ragdoll nor as animated.
  bool RiderIsRagdoll() const {
    for (engine::Rigidbody* limb : bike.limbs)
      if (limb->isKinematic()) return false;
    for (engine::Collider* c :
         bike.player->gameObject()->GetComponentsInChildren<engine::Collider>())
      if (!c->enabled()) return false;
    return true;
  }
  // Stricter than the negation of RiderIsRagdoll: the animator must also run and the rider must
  // hang from the bike's main body again.
  bool RiderIsAnimated() const {
    for (engine::Rigidbody* limb : bike.limbs)
      if (!limb->isKinematic()) return false;
    for (engine::Collider* c :
         bike.player->gameObject()->GetComponentsInChildren<engine::Collider>())
      if (c->enabled()) return false;
    return bike.animator->enabled() && bike.player->parent() == bike.mainBody;
  }
  Gameplay* gameplay = nullptr;
};

TEST_F(BikeCrash, ThrowsTheRiderOffAndFailsTheLevelAfterOneAndAHalfGameSeconds) {
  LoadWithGameplay();
  engine::LogCapture log;
  Settle(0.5);
  ASSERT_TRUE(RiderIsAnimated());
  // Taken in world space before the crash, because the crash unparents the rider; detaching it
  // without keeping the world pose would show up as a jump.
  Vec3 riderAt = bike.player->position();
  control().CrashBike();
  EXPECT_TRUE(bike.rider->crashSound->isPlaying());
  EXPECT_EQ(bike.player->parent(), nullptr);
  EXPECT_NEAR(glm::length(bike.player->position() - riderAt), 0.0f, 1e-4f) << "keeps its pose";
  EXPECT_TRUE(RiderIsRagdoll());
  EXPECT_FALSE(bike.animator->enabled());
  EXPECT_FALSE(bike.rider->enabled());
  EXPECT_TRUE(control().crash);
  EXPECT_FLOAT_EQ(bike.rider->timer, bike.rider->RestTime);

  // Held while the game stands still.
  engine::Time::SetTimeScale(0.0f);
  // Twice the 1.5 s delay, but at time scale 0 no game time passes, so a delay counted in real
  // frames would fail here.
  Seconds(3.0);
  EXPECT_EQ(log.Count("Level Failed"), 0);
  engine::Time::SetTimeScale(1.0f);
  // 1.4 s are 70 frames, just short of the delay; the 10 frames after them bring the total to 1.6
  // s, just past it.
  Seconds(1.4);
  EXPECT_EQ(log.Count("Level Failed"), 0);
  Seconds(0.2);
  EXPECT_EQ(log.Count("Level Failed"), 1);
  EXPECT_TRUE(gameplay->levelHasFailed);

  // The crashed bike lies free: no roll hold, visible wheels on, physics wheels off.
  EXPECT_EQ(bike.body->constraints(), engine::RigidbodyConstraints::None);
  EXPECT_FALSE(front().enabled());
  EXPECT_TRUE(control().wheel(0).wheel->gameObject()->GetComponent<engine::Collider>()->enabled());
  // The identity rotation: the main body keeps no lean relative to its parent.
  EXPECT_EQ(bike.mainBody->localRotation(), engine::Quat(1, 0, 0, 0));
}

TEST_F(BikeCrash, ARiderAlreadyOffPlaysNoCrashSoundButTheRestHappens) {
  Load();
  Settle(0.5);
  control().CrashBike();
  bike.rider->crashSound->Stop();
  // No frame runs between here and the second crash, so the re-enabled rider gets no update in
  // which it could recover.
  bike.rider->SetEnabled(true);
  bike.rider->timer = 0.0f;
  bike.player->SetParent(nullptr, true);
  control().crash = false;
  // Any value other than RestTime would do; finding RestTime afterwards shows that the second
  // crash set the timer again.
  bike.rider->timer = 3.0f;
  // A second crash while the rider lies detached.
  control().CrashBike();
  EXPECT_FALSE(bike.rider->crashSound->isPlaying());
  EXPECT_TRUE(control().crash);
  EXPECT_FALSE(bike.rider->enabled());
  EXPECT_FLOAT_EQ(bike.rider->timer, bike.rider->RestTime);
  Seconds(2.0);  // no Gameplay in this scene: the delayed fail finds nobody and does nothing
  EXPECT_TRUE(control().crash);
}

// The wait comes from the rider's timer, which CrashBike sets to RestTime and which runs only
// while the rider is enabled. Where the timer has already run down, enabling the rider recovers it
// in the next frame.
TEST_F(BikeCrash, RecoveryWaitsTheRestTimeAfterRevivalButIsImmediateAfterAHammer) {
  Load();
  Settle(0.5);
  // The riding pose of every body part, to compare with after the recovery.
  std::vector<std::pair<engine::Transform*, Vec3>> pose;
  // Local positions do not depend on where the bike or the thrown rider lies, so they can be
  // compared across the whole crash.
  for (engine::Rigidbody* limb : bike.limbs)
    pose.emplace_back(limb->transform(), limb->transform()->localPosition());
  control().CrashBike();
  Seconds(8.0);
  EXPECT_TRUE(control().crash) << "nothing counts down while the rider is switched off";
  EXPECT_TRUE(RiderIsRagdoll());
  // The thrown rider has fallen in one piece: every limb still hangs from its parent's joint.
  for (auto& [part, local] : pose) {
    // The rider's own root is no longer under the main body, so its local position is now a world
    // position and says nothing about joints.
    if (part == bike.player) continue;
    // 5 cm allow for the give of simulated joints; after the recovery the pose is set, not
    // simulated, and must match to 0.1 mm.
    EXPECT_LT(glm::length(part->localPosition() - local), 0.05f)
        << part->gameObject()->name() << " came off its joint";
  }

  bike.rider->SetEnabled(true);  // what a revival does
  // 4.8 s must not be enough and 5.1 s must be, which brackets the rest time from both sides.
  Seconds(4.8);
  EXPECT_TRUE(control().crash);
  EXPECT_TRUE(RiderIsRagdoll());
  Seconds(0.3);
  EXPECT_FALSE(control().crash);
  EXPECT_TRUE(RiderIsAnimated());
  for (auto& [part, local] : pose)
    EXPECT_NEAR(glm::length(part->localPosition() - local), 0.0f, 1e-4f)
        << part->gameObject()->name() << " back in the riding pose";
  Frames(2);
  EXPECT_NEAR(root().eulerAngles().z, 0.0f, 0.5f) << "set upright";

  // A hammer switches the rider off without the recovery delay.
  bike.player->SetParent(nullptr, true);
  // These lines put the rider in the thrown state by hand and leave the timer alone, so it is
  // still run down from the recovery above.
  bike.rider->DisableRagdoll(true);
  bike.animator->SetEnabled(false);
  bike.rider->SetEnabled(false);
  control().crash = true;
  Seconds(1.0);
  bike.rider->SetEnabled(true);
  Frames(1);
  EXPECT_FALSE(control().crash);
  EXPECT_TRUE(RiderIsAnimated());
}

TEST_F(BikeCrash, ExplodeBlowsTheBikeUpAndStillsTheRider) {
  Load();
  Settle(0.5);
  control().ExplodeBike();
  EXPECT_TRUE(control().bikeParticles.explosionParticle->activeSelf());
  Frames(1);
  // 100000 N x 0.02 s / 200 kg = 10 m/s. Half of that is asked for, which leaves room for gravity
  // and the suspension.
  EXPECT_GT(bike.body->velocity().y, 5.0f) << "100 kN for one step lifts 200 kg by 10 m/s";
  EXPECT_TRUE(RiderIsAnimated());
}

using RiderAnimation = BikeWorld;

// Sets the bike flying at `speed` (bike units) along its heading for one frame.
void FlyAt(BikeWorld& w, BikeControl& c, engine::Rigidbody& body, float speed) {
  (void)w;
  // Replaces the whole velocity, so any fall gathered so far is cancelled too.
  body.SetVelocity(c.transform()->forward() * (speed / BikeControl::kSpeedUnitsPerMetrePerSecond));
}

TEST_F(RiderAnimation, IKPinsHandsAndFeetBySpeedAndReversing) {
  // The flags tell which goals must sit on their grip points. The left hand has no flag because it
  // is pinned in each case.
  struct Case {
    const char* what;
    float speed;
    bool reversing;
    bool rightHand, rightFoot, leftFoot;
  };
  const Case cases[] = {
      {"fast", 40.0f, false, true, true, true},
      {"slow: left foot free", 20.0f, false, true, true, false},
      {"reversing: left hand only", 20.0f, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    content::BikeBuildOptions options;
    // High enough that no wheel meets the street in the few frames of a case.
    options.position = Vec3(0.0f, 60.0f, 0.0f);
    options.activeControl = false;
    Load(options);
    control().currentGear = c.reversing ? 0 : 1;
    Frames(1);
    for (int f = 0; f < 3; ++f) {
      // Set again before each frame, because the physics step changes the velocity.
      FlyAt(*this, control(), *bike.body, c.speed);
      Frames(1);
    }
    // The body flies forwards in the reversing case too, so the minus sign can only come from gear
    // 0.
    EXPECT_NEAR(bike.rider->animatorSpeed(), c.reversing ? -c.speed : c.speed, 1.0f);
    engine::Animator& a = *bike.animator;
    for (AvatarIKGoal g : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot,
                           AvatarIKGoal::LeftFoot}) {
      // Weights are 1 even for a free hand or foot; what differs is whether its goal was given the
      // grip point.
      EXPECT_FLOAT_EQ(a.GetIKPositionWeight(g), 1.0f);
      EXPECT_FLOAT_EQ(a.GetIKRotationWeight(g), 1.0f);
    }
    auto pinned = [&](AvatarIKGoal g, engine::Transform* point) {
      return a.HasIKPosition(g) && glm::length(a.GetIKPosition(g) - point->position()) < 1e-3f;
    };
    const BikeAnimation::IKPointsClass& p = bike.rider->IKPoints;
    EXPECT_TRUE(pinned(AvatarIKGoal::LeftHand, p.leftHand));
    EXPECT_EQ(pinned(AvatarIKGoal::RightHand, p.rightHand), c.rightHand);
    EXPECT_EQ(pinned(AvatarIKGoal::RightFoot, p.rightFoot), c.rightFoot);
    EXPECT_EQ(pinned(AvatarIKGoal::LeftFoot, p.leftFoot), c.leftFoot);
  }
  // Released by the camera: only the right hand's weights change.
  bike.rider->ikActive = false;
  // Runs on the scene of the last case, the reversing one.
  Frames(1);
  EXPECT_FLOAT_EQ(bike.animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
  EXPECT_FLOAT_EQ(bike.animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);
  EXPECT_FLOAT_EQ(bike.animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 1.0f);
}

TEST_F(RiderAnimation, TakeOffIsReportedAfterAFifthOfASecondAndLandingAtOnce) {
  Load();
  Settle(1.0);
  ASSERT_TRUE(bike.animator->GetBool(BikeAnimation::kGroundedParam));
  root().SetPosition(root().position() + Vec3(0.0f, 6.0f, 0.0f));
  int frames = 0;
  while (bike.animator->GetBool(BikeAnimation::kGroundedParam) && frames < 100) {
    Frames(1);
    ++frames;
  }
  // 0.2 s are 10 frames, plus about one in which the loss of contact is first seen.
  EXPECT_NEAR(frames, 11, 1) << "0.2 s after the rear wheel leaves the ground";
  while (!control().grounded && frames < 200) {
    Frames(1);
    ++frames;
  }
  // No frame runs after the control reports ground contact, so a landing passed on one frame late
  // would fail.
  EXPECT_TRUE(bike.animator->GetBool(BikeAnimation::kGroundedParam)) << "landing in that frame";
}

TEST_F(RiderAnimation, SteeringReachesTheAnimatorOnlyAboveSpeed50OnTheGround) {
  Load();
  control().accelFwd = 1.0f;
  control().steerAmount = 0.5f;
  Seconds(1.0);
  ASSERT_LT(control().speed, 50.0f);
  EXPECT_FLOAT_EQ(bike.rider->animatorSteer(), 0.0f);
  control().steerAmount = 0.0f;
  RunUntil([this] { return control().speed > 55.0f; }, 15.0);
  control().steerAmount = 0.3f;
  Seconds(0.5);
  // The animator gets the control's own steer value, not the raw steerAmount input.
  EXPECT_NEAR(bike.animator->GetFloat(BikeAnimation::kRightParam), control().steer, 1e-6f);
  EXPECT_GT(bike.rider->animatorSteer(), 0.2f);
  // Airborne: back to 0 at 10 per second.
  root().SetPosition(root().position() + Vec3(0.0f, 20.0f, 0.0f));
  Seconds(0.25);
  float s = bike.rider->animatorSteer();
  Frames(1);
  // 10 per second x 0.02 s = 0.2 for one frame.
  EXPECT_NEAR(bike.rider->animatorSteer(), BikeMath::approach(s, 0.0f, 0.2f), 1e-6f);
}

TEST_F(RiderAnimation, StartTheEngineRaisesStartbikeForOneSecond) {
  Load();
  Frames(1);
  bike.rider->StartTheEngine();
  EXPECT_TRUE(bike.animator->GetBool(BikeAnimation::kStartBikeParam));
  Seconds(0.9);
  EXPECT_TRUE(bike.animator->GetBool(BikeAnimation::kStartBikeParam));
  // 0.9 s and then 1.1 s after the call bracket the one second.
  Seconds(0.2);
  EXPECT_FALSE(bike.animator->GetBool(BikeAnimation::kStartBikeParam));
}

}  // namespace
