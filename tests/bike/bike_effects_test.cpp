// What the bike shows and sounds while ridden, and what a contact does.
#include "engine/audio/audio_source.h"
#include "engine/fx/light.h"
#include "engine/fx/particle_system.h"
#include "tests/bike/bike_world.h"

namespace {

using engine::Vec3;

using BikeEffects = BikeWorld;

// Runs the fixture bike through short scripted rides and reads back its lights, engine layers,
// surface effects and impact sound. Each test builds the scene with Load, writes inputs straight
// to control(), steps the simulation, and then compares. Light intensity and layer volumes are
// eased a fraction per step, so their expected values depend on how many steps ran since the last
// input change. Tests that need another surface or an obstacle pass a setup callback to Load.
TEST_F(BikeEffects, BrakeLightsGlowAtRestAndWithTheBackPedalOnly) {
  Load();
  engine::Light* light = control().bikeLights.brakeLights.front();
  Settle(2.0);
  EXPECT_NEAR(light->intensity, 8.0f, 0.05f) << "a bike standing still shows its brake light";
  control().accelFwd = 1.0f;
  Seconds(2.0);
  // The light also glows at rest, so the bike must be moving before a dark light proves anything.
  ASSERT_GT(control().speed, 1.0f);
  EXPECT_LT(light->intensity, 0.01f);
  control().accelFwd = 0.0f;
  control().accelBack = -1.0f;
  // Exactly one step: from nearly 0, a tenth of the way to 8 gives 0.8. The leftover of under 0.01
  // checked above stays within the tolerance.
  Frames(1);
  EXPECT_NEAR(light->intensity, 0.8f, 0.01f) << "lerp by a tenth towards 8";
}

TEST_F(BikeEffects, EngineMixInReverseOrNeutralSettlesOnIdleAndLow) {
  Load();
  BikeControl::BikeSounds& s = control().bikeSounds;
  // Known starting volumes make the first step exact: 0 + (0.3 - 0) * 0.01 = 0.003.
  s.IdleEngine->SetVolume(0.0f);
  s.LowEngine->SetVolume(0.0f);
  s.HighEngine->SetVolume(1.0f);
  Frames(1);
  ASSERT_EQ(control().currentGear, 0);
  EXPECT_NEAR(s.IdleEngine->volume(), 0.003f, 1e-5f) << "1% of the way to 0.3 per step";
  Seconds(4.0);
  EXPECT_NEAR(s.LowEngine->volume(), 0.15f, 1e-3f);
  EXPECT_NEAR(s.HighEngine->volume(), 0.0f, 1e-3f);
  // At 1% per step, the roughly 200 steps so far bring idle to about 0.26 of its 0.3, hence a
  // loose lower bound here where the faster low and high layers get a tight one.
  EXPECT_GT(s.IdleEngine->volume(), 0.2f);
}

TEST_F(BikeEffects, AGearChangeHoldsTheMixOnTheLowLayerWhileItsTimerRunsDown) {
  content::BikeBuildOptions options;
  options.automaticGear = false;  // the test picks every change
  Load(options);
  BikeControl::BikeSounds& s = control().bikeSounds;
  Seconds(1.05);
  control().ShiftUp();
  control().accelFwd = 1.0f;
  Seconds(2.0);
  struct Case {
    bool up;
    int steps;
  };
  for (const Case& c : {Case{true, 10}, Case{false, 20}}) {
    Seconds(1.05);
    const int gear = control().currentGear;
    c.up ? control().ShiftUp() : control().ShiftDown();
    // A refused shift would leave the timer unset and the loop below empty, so the test stops here
    // instead.
    ASSERT_NE(control().currentGear, gear);
    EXPECT_TRUE(s.switchGear->isPlaying());
    int steps = 0;
    float high = s.HighEngine->volume();
    float low = s.LowEngine->volume();
    // The cap of 50 steps ends the loop if the timer never runs out; the step count then fails the
    // check after it.
    while (control().gearSoundTimer() > 0.0f && steps < 50) {
      Frames(1);
      ++steps;
      // The step that brings the timer to zero is counted but not compared.
      if (control().gearSoundTimer() == 0.0f) break;  // this step's mix already pulls again
      EXPECT_LE(s.HighEngine->volume(), high + 1e-6f) << "high layer held down";
      EXPECT_GE(s.LowEngine->volume(), low - 1e-6f) << "low layer carries the sound";
      // Each step is compared with the one before, so a brief rise of the high layer fails even if
      // it ends lower.
      high = s.HighEngine->volume();
      low = s.LowEngine->volume();
    }
    EXPECT_EQ(steps, c.steps) << (c.up ? "up-shift" : "down-shift");
  }
}

TEST_F(BikeEffects, LaterSurfaceEntryOfTheSameTagWinsAndThrowsAContinuousEffect) {
  Load({}, [this](engine::Scene&) {
    BikeControl::HitGround a;
    a.tag = "street";
    a.grounded = false;
    a.brakeColor = engine::Color(1, 0, 0);
    a.groundSound = engine::AudioClip::Tone("a", 200.0f, 0.2f);
    // The copy keeps the tag "street", so both entries match the same ground and only their order
    // decides. Were the first to win, the effect would be red and play "a".
    BikeControl::HitGround b = a;
    b.grounded = true;
    b.brakeColor = engine::Color(0, 0, 1);
    b.groundSound = engine::AudioClip::Tone("b", 300.0f, 0.2f);
    b.brakeSound = engine::AudioClip::Tone("b-skid", 400.0f, 0.2f);
    control().bikeSetting.hitGround = {a, b};
  });
  control().accelFwd = 1.0f;
  RunUntil([this] { return control().speed > 10.0f; }, 10.0);
  control().accelFwd = 0.3f;
  Frames(2);
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* effect = control().surfaceEffect(i);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name(), "WheelParticle");
    EXPECT_EQ(effect->transform()->parent(), &root());
    auto* p = effect->GetComponent<engine::ParticleSystem>();
    auto* a = effect->GetComponent<engine::AudioSource>();
    // Fatal checks, because both pointers are dereferenced right below.
    ASSERT_NE(p, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(p->startColor, engine::Color(0, 0, 1));
    EXPECT_TRUE(p->emission.enabled);
    EXPECT_EQ(a->clip()->name(), "b");
    EXPECT_FLOAT_EQ(a->volume(), 0.5f);
    EXPECT_TRUE(a->isPlaying());
  }
  // The hand brake turns the continuous effect into the skid rule: the brake sound plays.
  control().brake = true;
  Frames(1);
  // Only effect 1 is read: the hand brake works on the rear wheel alone.
  EXPECT_EQ(control().surfaceEffect(1)->GetComponent<engine::AudioSource>()->clip()->name(),
            "b-skid");
}

TEST_F(BikeEffects, WithoutATemplateThereAreNoSurfaceEffects) {
  content::BikeBuildOptions options;
  options.withSurfaceEffects = false;
  Load(options);
  control().accelFwd = 1.0f;
  Seconds(2.0);
  EXPECT_EQ(control().surfaceEffect(0), nullptr);
  EXPECT_EQ(control().surfaceEffect(1), nullptr);
  // Shows that the null effects do not stop the drive step.
  EXPECT_GT(control().speed, 5.0f) << "the bike rides as before";
}

TEST_F(BikeEffects, SpeedLinesShowExactlyAboveSpeed100) {
  Load();
  control().accelFwd = 1.0f;
  while (control().speed <= 100.0f && engine::Time::time() < 20.0f) {
    Frames(1);
    // Checked on every frame, including the one that crosses 100, so the lines must switch in the
    // same step as the speed. At exactly 100 they are still hidden.
    EXPECT_EQ(bike.speedLines->activeSelf(), control().speed > 100.0f);
  }
  // Tells a bike that got there from a loop that ran out of time.
  ASSERT_GT(control().speed, 100.0f);
  EXPECT_TRUE(bike.speedLines->activeSelf());
  control().accelFwd = 0.0f;
  control().accelBack = -1.0f;
  while (control().speed > 100.0f && engine::Time::time() < 40.0f) Frames(1);
  Frames(1);
  EXPECT_FALSE(bike.speedLines->activeSelf());
}

TEST_F(BikeEffects, AContactOnlyPlaysTheImpactSound) {
  Load({}, [](engine::Scene& scene) {
    // The wall stands on the street, 2 m high, with its near face at z = 12 - 0.25 = 11.75,
    // straight ahead of the bike.
    Box(scene, "Wall", Vec3(0.0f, 1.0f, 12.0f), Vec3(6.0f, 2.0f, 0.5f));
  });
  Settle(0.5);
  // Silence after settling means that a later impact sound comes from the ride, not from the bike
  // dropping onto its wheels.
  EXPECT_FALSE(control().bikeSounds.lowCrash->isPlaying());
  control().accelFwd = 1.0f;
  RunUntil([this] { return control().bikeSounds.lowCrash->isPlaying(); }, 8.0);
  // RunUntil also returns when its time is up, so the condition is checked again.
  EXPECT_TRUE(control().bikeSounds.lowCrash->isPlaying()) << "the bike hits the wall";
  EXPECT_FALSE(control().crash);
  EXPECT_TRUE(bike.rider->enabled()) << "the rider stays on";
}

}  // namespace
