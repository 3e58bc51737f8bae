// Frame-phase timing: exclusive nesting, totals, reset, the disabled state, and the phases the
// runtime fills in one frame. A test clock stands in for the steady clock, so nothing here
// depends on how fast the machine is.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/frame_phases.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Drives the phase timer with a hand-moved clock, so each expected figure is an exact sum of the
// amounts added to g_now. The timer is reached through static calls, so the fixture installs the
// test clock, switches timing on and clears the figures before a test, and undoes this afterwards.
// Tests open scopes, move the clock and let the scopes close innermost first, then compare seconds
// and entries. g_reads counts clock calls, which shows that untimed scopes make none. The last
// test lets a Runtime open the scopes while a component's hooks move the clock.
double g_now = 0.0;
int g_reads = 0;
double TestClock() {
  ++g_reads;
  return g_now;
}

class FramePhasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    g_now = 0.0;
    g_reads = 0;
    FramePhases::SetClock(&TestClock);
    FramePhases::Enable(true);
    FramePhases::Reset();
  }
  void TearDown() override {
    FramePhases::Enable(false);
    FramePhases::SetClock(nullptr);
    FramePhases::Reset();
  }
};

TEST_F(FramePhasesTest, NestedScopesPauseTheOuterOneAndEverythingAddsUp) {
  {
    FramePhases::Scope outer(FramePhase::BulletStep);
    g_now += 1.0;
    {
      FramePhases::Scope inner(FramePhase::Contacts);
      g_now += 0.5;
      {
        FramePhases::Scope innermost(FramePhase::FixedHooks);
        g_now += 0.25;
      }
    }
    g_now += 2.0;
  }
  g_now += 100.0;  // outside every scope: not counted
  {
    FramePhases::Scope again(FramePhase::Contacts);
    g_now += 0.125;
  }
  // The outer scope gets 1.0 + 2.0; the 0.75 spent in the nested scopes is charged to them alone.
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::BulletStep), 3.0);
  // Two separate visits add up: 0.5 nested under BulletStep and 0.125 on its own.
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Contacts), 0.625);
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::FixedHooks), 0.25);
  // 3.0 + 0.625 + 0.25. Nothing is counted twice, and the 100 between scopes is absent.
  EXPECT_DOUBLE_EQ(FramePhases::TotalSeconds(), 3.875);
  EXPECT_EQ(FramePhases::Entries(FramePhase::BulletStep), 1);
  EXPECT_EQ(FramePhases::Entries(FramePhase::Contacts), 2);
  EXPECT_EQ(FramePhases::Entries(FramePhase::Update), 0);
}

TEST_F(FramePhasesTest, ResetZeroesTheFiguresAndAnOpenScopeCountsOnFromThen) {
  FramePhases::Scope open(FramePhase::Update);
  g_now += 5.0;
  // The 5.0 already run up by the open scope must be dropped here, not charged when it closes.
  FramePhases::Reset();
  EXPECT_EQ(FramePhases::TotalSeconds(), 0.0);
  g_now += 1.0;
  {
    FramePhases::Scope inner(FramePhase::Render);
    g_now += 2.0;
  }
  // Read while the scope is still open: it has the 1.0 since the reset, and Render's 2.0 is kept
  // out.
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Update), 1.0);
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Render), 2.0);
  EXPECT_EQ(FramePhases::Entries(FramePhase::Update), 0);  // still open
}

TEST_F(FramePhasesTest, SwitchedOffScopesNeverReadTheClock) {
  FramePhases::Enable(false);
  // Taken after the fixture's setup, so only reads made by the scopes below can change the count.
  const int before = g_reads;
  {
    FramePhases::Scope a(FramePhase::Update);
    FramePhases::Scope b(FramePhase::Wheels);
    g_now += 1.0;
  }
  EXPECT_EQ(g_reads, before);
  EXPECT_EQ(FramePhases::TotalSeconds(), 0.0);
  EXPECT_EQ(FramePhases::Entries(FramePhase::Wheels), 0);
}

TEST_F(FramePhasesTest, ScopeOpenedBeforeSwitchingOffStillCloses) {
  {
    FramePhases::Scope a(FramePhase::Sequences);
    g_now += 1.0;
    FramePhases::Enable(false);
    // Opened while timing is off, so it must neither pause the scope above nor end it on closing.
    // The second 1.0 therefore still goes to Sequences, making 2.0.
    FramePhases::Scope untimed(FramePhase::Render);
    g_now += 1.0;
  }
  FramePhases::Enable(true);
  {
    FramePhases::Scope b(FramePhase::Render);
    g_now += 4.0;
  }
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Sequences), 2.0);
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Render), 4.0);
}

TEST_F(FramePhasesTest, OnePhaseAloneIsTimedAndTheOthersReadNoClock) {
  FramePhases::EnableOnly(FramePhase::Driver);
  FramePhases::Reset();
  const int readsBefore = g_reads;
  {
    FramePhases::Scope update(FramePhase::Update);
    g_now += 1.0;
    {
      FramePhases::Scope driver(FramePhase::Driver);
      g_now += 2.0;
    }
    g_now += 4.0;
  }
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Driver), 2.0);
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Update), 0.0);
  // One read on opening the Driver scope and one on closing it.
  EXPECT_EQ(g_reads - readsBefore, 2);
  FramePhases::Enable(true);  // every phase again
  {
    FramePhases::Scope update(FramePhase::Update);
    g_now += 1.0;
  }
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Update), 1.0);
}

// A frame timed around the outside takes off the drawing and the driver: those two alone are
// timed, wherever they sit, and the phases between them read no clock.
TEST_F(FramePhasesTest, AFewPhasesAloneAreTimedAndTheRestReadNoClock) {
  FramePhases::EnableOnly({FramePhase::Render, FramePhase::Driver});
  FramePhases::Reset();
  const int readsBefore = g_reads;
  {
    FramePhases::Scope update(FramePhase::Update);
    g_now += 1.0;
    {
      FramePhases::Scope driver(FramePhase::Driver);
      g_now += 2.0;
    }
    // Lives to the end of the block, so it closes before the Update scope around it.
    FramePhases::Scope bullet(FramePhase::BulletStep);
    g_now += 4.0;
  }
  {
    FramePhases::Scope render(FramePhase::Render);
    g_now += 8.0;
  }
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Driver), 2.0);
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Render), 8.0);
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Update), 0.0);
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::BulletStep), 0.0);
  // Two reads each for Driver and Render, none for Update or BulletStep.
  EXPECT_EQ(g_reads - readsBefore, 4);
}

TEST_F(FramePhasesTest, NestingDeeperThanTheStackIsLeftUntimedNotCorrupted) {
  constexpr int kDeep = 40;
  // Held by pointer so the scopes outlive the loop pass that opens them; popping from the back
  // closes them in nesting order.
  std::vector<std::unique_ptr<FramePhases::Scope>> scopes;
  for (int i = 0; i < kDeep; ++i) {
    scopes.push_back(std::make_unique<FramePhases::Scope>(FramePhase::Update));
    g_now += 1.0;
  }
  while (!scopes.empty()) scopes.pop_back();
  // Every scope has the same phase, so time spent below the deepest timed one still lands on
  // Update: 40 passes of 1.0.
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Update), kDeep);
  {
    // A fresh scope is timed normally, which shows the deep nesting unwound fully.
    FramePhases::Scope after(FramePhase::Render);
    g_now += 1.0;
  }
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Render), 1.0);
}

// Advances the test clock by a different amount in each hook, so each phase's figure shows
// which hooks were charged to it.
class Ticker : public Component {
 public:
  // The hooks add 1, 2 and 4, so any sum tells exactly which of them were charged to a phase.
  void PhysicsStep() override { g_now += 1.0; }
  void Update() override { g_now += 2.0; }
  void LateUpdate() override { g_now += 4.0; }
};

TEST_F(FramePhasesTest, RuntimeChargesEachHookToItsPhaseAndTheLoadToSceneLoad) {
  Runtime rt;
  rt.AddScene("S", [](Scene& s) {
    s.CreateObject("ticker")->AddComponent<Ticker>();
    // Runs while the scene is being built, so this time belongs to the load.
    g_now += 8.0;
  });
  ASSERT_TRUE(rt.LoadSceneNow(0));
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::SceneLoad), 8.0);
  // Drops the load's 8.0, leaving 1 + 2 + 4 = 7 for the frame's total.
  FramePhases::Reset();
  rt.Frame(0.02);  // one fixed step
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::FixedHooks), 1.0);
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Update), 2.0);
  EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::LateUpdate), 4.0);
  EXPECT_DOUBLE_EQ(FramePhases::TotalSeconds(), 7.0);
  EXPECT_EQ(FramePhases::Entries(FramePhase::FixedHooks), 1);
  EXPECT_EQ(FramePhases::Entries(FramePhase::EndOfFrame), 1);
  EXPECT_EQ(FramePhases::Entries(FramePhase::Render), 1);
  rt.Frame(0.01);  // half a step: no physics
  EXPECT_EQ(FramePhases::Entries(FramePhase::FixedHooks), 1);
  // FixedStep is entered in both frames, even the one that runs no step, while FixedHooks stays at
  // 1.
  EXPECT_EQ(FramePhases::Entries(FramePhase::FixedStep), 2);
}

}  // namespace
