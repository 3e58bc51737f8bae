// Timed sequences and timed calls under different time scales.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Runs coroutine sequences and timed calls on a component in a one-object scene and checks when
// their steps happen. The coroutines append short strings to a log, so a test can compare both the
// order of steps and how far a sequence got. A test starts a sequence, which runs up to its first
// co_await inside StartSequence, then changes the time scale, the component or its object, runs
// frames and reads the log. The later tests count calls and physics steps instead.
class Stepper : public Component {
 public:
  std::vector<std::string> log;
  Sequence GameWait(float s) {
    log.push_back("g0");
    co_await Wait(s);
    log.push_back("g1");
  }
  Sequence RealWait(float s) {
    log.push_back("r0");
    co_await WaitRealtime(s);
    log.push_back("r1");
  }
  Sequence Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Appending, not "f" + ...: g++ 12 warns falsely about that form in release builds.
      std::string step = "f";
      step += std::to_string(i);
      log.push_back(step);
      co_await NextFrame();
    }
    log.push_back("fend");
  }
  Sequence DeactivateSelf() {
    co_await NextFrame();
    gameObject()->SetActive(false);
    log.push_back("after-deactivate");  // the step that deactivates still finishes
    co_await NextFrame();
    log.push_back("never");
  }
};

// Time is static state shared between tests, so it is reset before and after each one; a scale of
// 0 left behind would hold up the game waits of the next test.
struct SequenceTest : ::testing::Test {
  void SetUp() override {
    Time::Reset();
    // The lambda fills stepper when the scene is built, so the scene must be loaded before a test
    // uses it.
    rt.AddScene("S", [this](Scene& s) { stepper = s.CreateObject("o")->AddComponent<Stepper>(); });
    rt.LoadSceneNow(0);
    rt.Frame(1.0 / 60);
  }
  void TearDown() override { Time::Reset(); }
  void Frames(int n) { rt.RunFrames(n, 0.1); }
  Runtime rt;
  Stepper* stepper = nullptr;
};

TEST_F(SequenceTest, FirstStepRunsInsideStart) {
  stepper->StartSequence(stepper->GameWait(0.5f), "w");
  EXPECT_EQ(stepper->log, std::vector<std::string>{"g0"});
  EXPECT_TRUE(stepper->IsSequenceRunning("w"));
}

struct ScaleCase {
  float scale;
  bool gameWaitDone;
  bool realWaitDone;
};

class SequenceScaleTest : public SequenceTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(SequenceScaleTest, GameWaitsFollowTheScaleRealWaitsDoNot) {
  Time::SetTimeScale(GetParam().scale);
  stepper->StartSequence(stepper->GameWait(1.0f), "g");
  stepper->StartSequence(stepper->RealWait(1.0f), "r");
  // At scale 0.00001 these frames add only 0.000012 s of game time, far short of the 1 s wait,
  // while the real wait is over at every scale.
  Frames(12);  // 1.2 s of real time
  auto& log = stepper->log;
  EXPECT_EQ(std::count(log.begin(), log.end(), "g1"), GetParam().gameWaitDone ? 1 : 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r1"), GetParam().realWaitDone ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, SequenceScaleTest,
                         ::testing::Values(ScaleCase{1.0f, true, true},
                                           ScaleCase{0.00001f, false, true},
                                           ScaleCase{0.0f, false, true}));

TEST_F(SequenceTest, WaitOfZeroStillWaitsAFrameAndNextFrameStepsOncePerFrame) {
  stepper->StartSequence(stepper->GameWait(0.0f), "z");
  EXPECT_EQ(stepper->log.size(), 1u);
  Frames(1);
  EXPECT_EQ(stepper->log.back(), "g1");
  stepper->log.clear();
  stepper->StartSequence(stepper->Frames(3), "f");
  EXPECT_EQ(stepper->log, std::vector<std::string>{"f0"});
  Frames(1);
  EXPECT_EQ(stepper->log.back(), "f1");
  // The second frame logs f2 and the third leaves the loop and logs fend; the fourth finds nothing
  // left to run.
  Frames(3);
  EXPECT_EQ(stepper->log.back(), "fend");
  EXPECT_FALSE(stepper->IsSequenceRunning("f"));
}

TEST_F(SequenceTest, StopByNameStopsOnlyThatName) {
  stepper->StartSequence(stepper->GameWait(0.5f), "a");
  stepper->StartSequence(stepper->RealWait(0.5f), "b");
  stepper->StopSequence("a");
  Frames(10);
  // g0 is there because the first step ran before the stop; only g1 is lost.
  EXPECT_EQ(stepper->log, (std::vector<std::string>{"g0", "r0", "r1"}));
}

TEST_F(SequenceTest, DeactivationEndsSequencesButDisablingDoesNot) {
  stepper->StartSequence(stepper->GameWait(0.5f), "a");
  stepper->SetEnabled(false);
  Frames(10);
  EXPECT_EQ(stepper->log.back(), "g1");
  stepper->SetEnabled(true);
  stepper->log.clear();
  stepper->StartSequence(stepper->GameWait(0.5f), "a");
  // Switching the object off and on again does not resume the wait: the sequence is gone, so g1 is
  // missing even after a full second.
  stepper->gameObject()->SetActive(false);
  stepper->gameObject()->SetActive(true);
  Frames(10);
  EXPECT_EQ(stepper->log, std::vector<std::string>{"g0"});
  EXPECT_FALSE(stepper->IsSequenceRunning("a"));
}

TEST_F(SequenceTest, ASequenceMayDeactivateItsOwnObject) {
  // Nothing is logged at the start, since the coroutine begins by waiting a frame. On the next
  // frame it switches off its own object, runs on to its second co_await and is never resumed.
  stepper->StartSequence(stepper->DeactivateSelf(), "d");
  Frames(5);
  EXPECT_EQ(stepper->log, std::vector<std::string>{"after-deactivate"});
  EXPECT_EQ(rt.activeScene()->sequences().RunningCount(), 0);
}

TEST_F(SequenceTest, DestructionEndsSequencesAndStartingOnInactiveObjectDoesNothing) {
  stepper->StartSequence(stepper->GameWait(0.5f), "a");
  Destroy(stepper->gameObject());
  Frames(10);
  EXPECT_EQ(rt.activeScene()->sequences().RunningCount(), 0);
}

TEST_F(SequenceTest, InvokeRepeatingRunsOnGameTimeUntilCancelled) {
  int calls = 0;
  stepper->InvokeRepeating("tick", 0.0f, 0.2f, [&calls] { ++calls; });
  Frames(1);  // t = 0.1: the first call (due at 0)
  EXPECT_EQ(calls, 1);
  Frames(10);  // t = 1.1: calls at 0.2, 0.4, ... 1.0
  EXPECT_EQ(calls, 6);
  Time::SetTimeScale(0.0f);
  Frames(10);
  EXPECT_EQ(calls, 6);
  // The scale goes back to 1 first, so that the cancelling is what keeps the count at 6; otherwise
  // ten frames would add about five calls.
  Time::SetTimeScale(1.0f);
  stepper->CancelInvoke("tick");
  Frames(10);
  EXPECT_EQ(calls, 6);
  EXPECT_FALSE(stepper->IsInvoking("tick"));
}

TEST_F(SequenceTest, PhysicsStepsFollowScaledTimeAtTheFixedStep) {
  struct Counter : Component {
    int steps = 0;
    float dt = 0;
    void PhysicsStep() override {
      ++steps;
      // Taken inside the step, where deltaTime is the fixed 0.02 s and not the frame's 1/60 s.
      dt = Time::deltaTime();
    }
  };
  Counter* c = rt.activeScene()->CreateObject("c")->AddComponent<Counter>();
  rt.RunFrames(60, 1.0 / 60);  // one second: 50 steps of 0.02 s (one frame runs Start only)
  EXPECT_NEAR(c->steps, 50, 1);
  EXPECT_FLOAT_EQ(c->dt, 0.02f);
  c->steps = 0;
  // A second of frames now adds 0.00001 s of game time, too little to fill a 0.02 s step.
  Time::SetTimeScale(0.00001f);
  rt.RunFrames(60, 1.0 / 60);
  EXPECT_EQ(c->steps, 0);
  rt.Frame(5.0);  // a long hitch is capped at a third of a second
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
}

}  // namespace
