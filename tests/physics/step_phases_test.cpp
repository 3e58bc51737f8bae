// The physics world times its parts of a fixed step as their own frame phases, so a benchmark
// can tell Bullet's step from the engine's and the game's work around it.
#include "engine/core/frame_phases.h"
#include "physics_fixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

// Each read moves time on by one unit: every phase that opens and closes gets a share.
double g_ticks = 0.0;
double TickingClock() {
  return g_ticks += 1.0;
}

class StepPhasesTest : public PhysicsTest {
 protected:
  void TearDown() override {
    FramePhases::Enable(false);
    FramePhases::SetClock(nullptr);
    FramePhases::Reset();
  }
};

TEST_F(StepPhasesTest, EveryStepTimesBodiesWheelsBulletAndContactsApart) {
  Ground();
  Box("Crate", Vec3(0.0f, 0.6f, 0.0f), Vec3(1.0f));
  Step(5);
  FramePhases::SetClock(&TickingClock);
  FramePhases::Enable(true);
  FramePhases::Reset();
  constexpr int kSteps = 10;
  Step(kSteps);
  EXPECT_EQ(FramePhases::Entries(FramePhase::FixedStep), kSteps);
  EXPECT_EQ(FramePhases::Entries(FramePhase::FixedHooks), kSteps);
  EXPECT_EQ(FramePhases::Entries(FramePhase::Wheels), kSteps);
  EXPECT_EQ(FramePhases::Entries(FramePhase::BulletStep), kSteps);
  // Before and after Bullet's step.
  EXPECT_EQ(FramePhases::Entries(FramePhase::BodySync), 2 * kSteps);
  // Read inside Bullet's step, then delivered after it.
  EXPECT_EQ(FramePhases::Entries(FramePhase::Contacts), 2 * kSteps);
  for (FramePhase p :
       {FramePhase::BulletStep, FramePhase::Contacts, FramePhase::BodySync, FramePhase::Wheels})
    EXPECT_GT(FramePhases::Seconds(p), 0.0) << FramePhases::Name(p);
}

}  // namespace
