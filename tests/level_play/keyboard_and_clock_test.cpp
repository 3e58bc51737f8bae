// The keyboard driver of the control record, and the "mm:ss" text of the level clocks.
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "game/level_play/bike_keyboard_control.h"
#include "game/level_play/countdown_text.h"
#include "game/process_state.h"
#include "game/state/control_hub.h"

namespace {

TEST(CountdownText, MinutesAndSecondsComponents) {
  struct Case {
    float seconds;
    const char* text;
  };
  // The text holds whole minutes and seconds, with fractions cut off: 89.5 gives 89, shown as
  // 01:29. Hours are dropped, so 3725 seconds, which is 1 h 2 min 5 s, reads 02:05 and a full hour
  // reads 00:00. Half a second below zero shows no minus sign.
  for (Case c : {Case{0.0f, "00:00"}, Case{179.0f, "02:59"}, Case{89.5f, "01:29"},
                 Case{0.5f, "00:00"}, Case{-0.5f, "00:00"}, Case{9.0f, "00:09"},
                 Case{3725.0f, "02:05"}, Case{3600.0f, "00:00"}}) {
    EXPECT_EQ(CountdownText(c.seconds), c.text) << c.seconds;
  }
}

struct KeyboardControlTest : ::testing::Test {
  void SetUp() override {
    ResetProcessState();
    // The builder stores the component pointers in the fixture, so they are valid only after the
    // load below.
    rt.AddScene("GamePlay", [this](engine::Scene& s) {
      hub = s.CreateObject(controlHub::kObjectName)->AddComponent<controlHub>();
      keys = s.CreateObject("input")->AddComponent<BikeKeyboardControl>();
    });
    rt.LoadSceneNow(0);
  }
  void TearDown() override { ResetProcessState(); }
  engine::Runtime rt;
  controlHub* hub = nullptr;
  BikeKeyboardControl* keys = nullptr;
};

TEST_F(KeyboardControlTest, ArrowKeysWriteTheAxesWhileEnabled) {
  engine::Input::PressKey(engine::Key::Up);
  engine::Input::PressKey(engine::Key::Left);
  rt.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(hub->Vertical, 1.0f);
  EXPECT_FLOAT_EQ(hub->Horizontal, -1.0f);

  // Up is still held from the first part, so the axis is 1 - 1 = 0.
  engine::Input::PressKey(engine::Key::Down);  // both throttle keys cancel out
  engine::Input::ReleaseKey(engine::Key::Left);
  engine::Input::PressKey(engine::Key::Right);
  rt.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(hub->Vertical, 0.0f);
  EXPECT_FLOAT_EQ(hub->Horizontal, 1.0f);

  // Right is still held and would write 1, so the surviving 0.25 shows that a disabled driver
  // leaves the record alone.
  keys->SetEnabled(false);
  hub->Horizontal = 0.25f;
  rt.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(hub->Horizontal, 0.25f);
}

// The record exists here but on an object with another name, and the driver looks it up by name.
// Its axis stays 0 although Up is held.
TEST(KeyboardControl, WithoutTheRecordObjectItWritesNothing) {
  ResetProcessState();
  engine::Runtime rt;
  controlHub* elsewhere = nullptr;
  rt.AddScene("GamePlay", [&](engine::Scene& s) {
    elsewhere = s.CreateObject("otherName")->AddComponent<controlHub>();
    s.CreateObject("input")->AddComponent<BikeKeyboardControl>();
  });
  rt.LoadSceneNow(0);
  engine::Input::PressKey(engine::Key::Up);
  rt.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(elsewhere->Vertical, 0.0f);
  ResetProcessState();
}

}  // namespace
