// The driver's person-limited hands: a wish reaches the widget only a reaction time later, in
// the order the wishes were made, and a press lasts at least a tap however soon it is let go.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "driver/driving_controls.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"

namespace {

class PersonHands : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    left_ = scene_.CreateObject("SteerLeft")->AddComponent<engine::Button>();
    scene_.FinishBuilding();
    controls_.Set(DrivingControls::Left, left_);
    DrivingControls::Hands hands;
    hands.jitter = 0.0f;  // the exact reaction, to time it
    controls_.UseHands(hands);
  }

  // Frames run (after `wish` is made at the first) and whether the button was down in each.
  std::vector<bool> Run(int frames, const std::vector<std::pair<int, bool>>& wishes) {
    std::vector<bool> down;
    for (int f = 0; f < frames; ++f) {
      for (auto [at, wish] : wishes)
        if (at == f) controls_.Hold(DrivingControls::Left, wish);
      controls_.Tick(kFrame);
      down.push_back(left_->IsHeldBy(DrivingControls::kPointer));
    }
    return down;
  }
  static int FirstDown(const std::vector<bool>& d) {
    for (size_t i = 0; i < d.size(); ++i)
      if (d[i]) return static_cast<int>(i);
    return -1;
  }
  static int FramesDown(const std::vector<bool>& d) {
    int n = 0;
    for (bool b : d) n += b ? 1 : 0;
    return n;
  }

  engine::Scene scene_{"S", 0};
  engine::Button* left_ = nullptr;
  DrivingControls controls_;
};

TEST_F(PersonHands, APressComesAReactionTimeLateAndATapLastsAtLeastATenthOfASecond) {
  // A one-frame wish: pressed 15 frames (250 ms) later, held 6 frames (100 ms), not one.
  const std::vector<bool> tap = Run(60, {{0, true}, {1, false}});
  EXPECT_NEAR(FirstDown(tap), 14, 1);  // the 15th frame's tick
  EXPECT_NEAR(FramesDown(tap), 6.5, 0.5);
  // A long hold is held as long as wished, shifted by the reaction.
  controls_.ReleaseAll();
  const std::vector<bool> hold = Run(90, {{0, true}, {30, false}});
  EXPECT_NEAR(FirstDown(hold), 14, 1);
  EXPECT_NEAR(FramesDown(hold), 30, 1);
}

TEST_F(PersonHands, LettingGoOfEverythingIsAtOnceAndForgetsWhatWasComing) {
  Run(20, {{0, true}});
  ASSERT_TRUE(left_->IsHeldBy(DrivingControls::kPointer));
  controls_.Hold(DrivingControls::Left, false);
  controls_.Hold(DrivingControls::Left, true);  // a press still on its way ...
  controls_.ReleaseAll();
  EXPECT_FALSE(left_->IsHeldBy(DrivingControls::kPointer));
  EXPECT_EQ(FirstDown(Run(60, {})), -1) << "... is forgotten";
}

TEST(PersonHandsSeed, TheSeedVariesTheReactionsAndTheSameSeedRepeatsThem) {
  auto firstPress = [](uint32_t seed) {
    engine::Scene scene{"S", 0};
    auto* b = scene.CreateObject("SteerLeft")->AddComponent<engine::Button>();
    scene.FinishBuilding();
    DrivingControls controls;
    controls.Set(DrivingControls::Left, b);
    DrivingControls::Hands hands;
    hands.seed = seed;
    controls.UseHands(hands);
    controls.Hold(DrivingControls::Left, true);
    int frames = 0;
    while (!b->IsHeldBy(DrivingControls::kPointer) && frames < 1000) {
      controls.Tick(0.001f);
      ++frames;
    }
    return frames;
  };
  std::vector<int> seen;
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    const int ms = firstPress(seed);
    EXPECT_GE(ms, 250);
    EXPECT_LE(ms, 300);
    seen.push_back(ms);
  }
  EXPECT_EQ(firstPress(3), seen[2]);
  EXPECT_NE(*std::min_element(seen.begin(), seen.end()),
            *std::max_element(seen.begin(), seen.end()));
}

}  // namespace
