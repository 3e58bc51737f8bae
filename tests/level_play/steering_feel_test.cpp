// How the steering controls become the bike's steering amount: a press starts small and grows
// while held, fades between quick taps, starts over the other way; the amount falls with
// speed; a gamepad stick reads nothing in its dead zone and its full travel at the end.
#include <gtest/gtest.h>

#include "game/level_play/steering_feel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The amount after holding `side` for `seconds` at `speed`.
float Held(SteeringFeel& feel, int side, float seconds, float speed = 0.0f) {
  float amount = 0.0f;
  for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
    amount = feel.Step(kFrame, side, 0.0f, speed);
  return amount;
}

// A press's first frame: the tap share and one frame's growth.
float FirstFrame(const SteeringFeel& feel) {
  const SteeringFeel::Tuning& t = feel.tuning;
  return t.tapShare + (1.0f - t.tapShare) * kFrame / t.rampSeconds;
}

TEST(SteeringFeel, APressStartsAsATapAndGrowsToFullWhileHeld) {
  SteeringFeel feel;
  const SteeringFeel::Tuning& t = feel.tuning;
  EXPECT_NEAR(feel.Step(kFrame, -1, 0.0f, 0.0f), -FirstFrame(feel), 1e-5f);
  EXPECT_LT(Held(feel, -1, 0.1f), -t.tapShare);
  EXPECT_FLOAT_EQ(Held(feel, -1, t.rampSeconds), -1.0f);
  EXPECT_EQ(feel.Step(kFrame, 0, 0.0f, 0.0f), 0.0f) << "let go is straight ahead at once";
}

TEST(SteeringFeel, ABriefLiftKeepsTheBuildUpAndAPauseMakesTheNextPressATapAgain) {
  SteeringFeel feel;
  const float built = Held(feel, 1, 0.3f);
  Held(feel, 0, 0.05f);
  EXPECT_GT(feel.Step(kFrame, 1, 0.0f, 0.0f), built) << "a brief lift keeps the build-up whole";
  Held(feel, 0, feel.tuning.briefLiftSeconds + feel.tuning.fadeSeconds);
  EXPECT_NEAR(feel.Step(kFrame, 1, 0.0f, 0.0f), FirstFrame(feel), 1e-5f);
  Held(feel, 1, 0.4f);
  EXPECT_NEAR(feel.Step(kFrame, -1, 0.0f, 0.0f), -FirstFrame(feel), 1e-5f)
      << "the other way starts its own ramp";
}

TEST(SteeringFeel, TheAmountFallsWithSpeedDownToAFloor) {
  SteeringFeel feel;
  const SteeringFeel::Tuning& t = feel.tuning;
  struct Case {
    float speed, share;
  } cases[] = {{0.0f, 1.0f},
               {t.fullUpTo, 1.0f},
               {2.0f * t.fullUpTo, 0.5f},
               {t.fullUpTo / t.leastShare * 2.0f, t.leastShare}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(feel.SpeedShare(c.speed), c.share) << "speed " << c.speed;
    SteeringFeel fresh;
    EXPECT_NEAR(Held(fresh, 1, 1.0f, c.speed), c.share, 1e-5f) << "speed " << c.speed;
  }
}

TEST(SteeringFeel, TheStickIsAnAnalogAmountPastItsDeadZoneAndWinsOverTheButtons) {
  SteeringFeel feel;
  const float dz = feel.tuning.stickDeadZone;
  struct Case {
    float stick, amount;
  } cases[] = {{0.0f, 0.0f}, {dz, 0.0f}, {-dz * 0.5f, 0.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(feel.StickAmount(c.stick), c.amount) << c.stick;
  const float half = feel.StickAmount(0.5f * (1.0f + dz));
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 0.5f) << "soft in the middle, for fine corrections";
  EXPECT_FLOAT_EQ(feel.Step(kFrame, -1, 1.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(feel.Step(kFrame, 1, -1.0f, 4.0f * feel.tuning.fullUpTo),
                  -feel.SpeedShare(4.0f * feel.tuning.fullUpTo));
}

}  // namespace
