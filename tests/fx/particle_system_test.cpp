// Particle emission, stopping and Simulate against the time scale.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"

using namespace engine;

namespace {

// Runs a parent system that emits 10 particles a second and a child that emits 20, then counts
// them after a known stretch of time. The rates differ so that a count tells which system moved
// on, and by how much. Time advances in two ways: RunFrames goes through the engine's clock and
// obeys its scale, while Simulate is given its seconds directly.
class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    rt.AddScene("S", [this](Scene& s) {
      GameObject* root = s.CreateObject("exhaust");
      root->transform()->SetPosition({0.0f, 1.0f, 0.0f});
      system = root->AddComponent<ParticleSystem>();
      system->emission.rateOverTime = 10.0f;
      system->startLifetime = 1.0f;
      system->startSpeed = 2.0f;
      // With no spread each particle flies straight along forward, so its place follows from its
      // age alone.
      system->coneAngle = 0.0f;
      child = s.CreateObject("sparks", root->transform())->AddComponent<ParticleSystem>();
      child->emission.rateOverTime = 20.0f;
    });
    rt.LoadSceneNow(0);
  }
  Runtime rt;
  ParticleSystem* system = nullptr;
  ParticleSystem* child = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesMoveAndDie) {
  EXPECT_TRUE(system->isPlaying());  // plays on awake
  rt.RunFrames(50, 0.01);            // 0.5 s
  EXPECT_EQ(system->particleCount(), 5);
  for (const auto& p : system->particles()) {
    EXPECT_NEAR(p.position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.position.z, p.age * 2.0f, 1e-4f);  // along forward at start speed
    EXPECT_LT(p.age, 1.0f);
  }
  rt.RunFrames(100, 0.01);
  EXPECT_EQ(system->particleCount(), 10);  // one second's worth alive at once
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLiveParticlesFinish) {
  rt.RunFrames(50, 0.01);
  system->Stop(false);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_TRUE(system->IsAlive());
  int live = system->particleCount();
  rt.RunFrames(10, 0.01);
  EXPECT_LE(system->particleCount(), live);
  EXPECT_GT(system->particleCount(), 0);
  // One more second outlasts the 1 s lifetime of even the youngest particle.
  rt.RunFrames(100, 0.01);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->IsAlive());
  EXPECT_TRUE(child->isPlaying());  // not asked to stop with its children
}

TEST_F(ParticleSystemTest, EmissionOffKeepsPlayingWithoutNewParticles) {
  system->emission.enabled = false;
  rt.RunFrames(50, 0.01);
  EXPECT_TRUE(system->isPlaying());
  EXPECT_FALSE(system->isEmitting());
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SimulateAdvancesWhateverTheTimeScaleWithOrWithoutChildren) {
  Time::SetTimeScale(0.0f);
  rt.RunFrames(50, 0.01);
  EXPECT_EQ(system->particleCount(), 0);  // frozen on its own
  // The arguments are the seconds, whether children follow, and whether to restart. Half a second
  // makes 10 x 0.5 = 5 particles here and 20 x 0.5 = 10 in the child.
  system->Simulate(0.5f, true, false);
  EXPECT_EQ(system->particleCount(), 5);
  EXPECT_EQ(child->particleCount(), 10);
  // The parent goes on from 0.5 s to 1 s while the child, left out, keeps its 10.
  system->Simulate(0.5f, false, false);
  EXPECT_EQ(system->particleCount(), 10);
  EXPECT_EQ(child->particleCount(), 10);
  EXPECT_NEAR(system->time(), 1.0f, 1e-4f);
  // A restart throws the old particles away and plays from the beginning.
  system->Stop();
  system->Simulate(0.25f, false, true);
  EXPECT_TRUE(system->isPlaying());
  EXPECT_NEAR(system->time(), 0.25f, 1e-4f);
  // 10 x 0.25 is 2.5, and the half particle is not emitted yet.
  EXPECT_EQ(system->particleCount(), 2);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDuration) {
  // The system has been playing since the scene loaded, so it is stopped and emptied first; the
  // count at the end then holds only what the short run emits.
  system->Stop();
  system->Clear();
  system->looping = false;
  system->duration = 0.3f;
  system->Play(false);
  system->Simulate(1.0f, false, false);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_EQ(system->particleCount(), 3);  // emitted during the first 0.3 s, still alive
}

}  // namespace
