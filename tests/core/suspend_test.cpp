// A suspended runtime (a full-screen ad over the game): the scene gets no frames and its time,
// real time included, stands still, while the systems still draw and are told.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Counts what a scene component and a runtime system receive before, during and after a
// suspension. Counter tallies physics steps, updates, real seconds and presses of P, while Drawing
// tallies rendered frames and records each suspend notice. The test takes a snapshot of the
// counts, runs frames while suspended, expects only the drawing to move on, then resumes and
// checks that the scene continues where it stopped.
struct Counts {
  int steps = 0, updates = 0, realSeconds = 0, pauseKeyDowns = 0;
};

class Counter : public Component, public Counts {
 public:
  void Start() override { StartSequence(CountRealSeconds(), "real"); }
  void PhysicsStep() override { ++steps; }
  void Update() override {
    ++updates;
    if (Input::GetKeyDown(Key::P)) ++pauseKeyDowns;
  }

 private:
  Sequence CountRealSeconds() {
    for (;;) {
      co_await WaitRealtime(1.0f);
      ++realSeconds;
    }
  }
};

struct Drawing : RuntimeSystem {
  int frames = 0;
  std::vector<bool> told;
  void Render(Scene&) override { ++frames; }
  void OnSuspended(bool suspended) override { told.push_back(suspended); }
};

TEST(RuntimeSuspendTest, ASuspendedSceneGetsNoFramesAndItsTimeStandsStill) {
  Time::Reset();
  Input::Reset();
  Runtime rt;
  Counter* counter = nullptr;
  rt.AddScene("S", [&](Scene& s) { counter = s.CreateObject("C")->AddComponent<Counter>(); });
  Drawing& drawing = rt.AddSystem(std::make_unique<Drawing>());
  ASSERT_TRUE(rt.LoadSceneNow(0));
  rt.RunFrames(90);
  // Copies just the Counts part of the component, a snapshot that stays fixed while the counter
  // goes on.
  const Counts before = *counter;
  const double time = Time::timePrecise(), realtime = Time::realtimePrecise();
  const int drawn = drawing.frames;

  rt.SetSuspended(true);
  Input::PressKey(Key::P);  // pressed while the ad is up
  rt.RunFrames(600);
  EXPECT_EQ(counter->steps, before.steps);
  EXPECT_EQ(counter->updates, before.updates);
  EXPECT_EQ(counter->realSeconds, before.realSeconds);
  // Exact comparison of doubles is meant here: the clocks must not advance at all, not even by a
  // rounding error.
  EXPECT_EQ(Time::timePrecise(), time);
  EXPECT_EQ(Time::realtimePrecise(), realtime);
  EXPECT_EQ(drawing.frames, drawn + 600);

  rt.SetSuspended(false);
  rt.RunFrames(60);
  EXPECT_EQ(drawing.told, (std::vector<bool>{true, false}));
  EXPECT_GT(counter->updates, before.updates);
  // Exactly one more second is counted, so the 600 suspended frames added nothing to the wait that
  // was under way.
  EXPECT_EQ(counter->realSeconds, before.realSeconds + 1);
  EXPECT_EQ(counter->pauseKeyDowns, 0) << "a key pressed under the ad does nothing afterwards";
  Input::Reset();
}

}  // namespace
