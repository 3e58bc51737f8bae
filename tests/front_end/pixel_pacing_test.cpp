// The page's pixel scale and the screens' frame pacing: the rules a phone's battery and frame
// budget hang on.
#include <gtest/gtest.h>

#include "game/front_end/frame_pacing.h"
#include "game/front_end/pixel_scale.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void Feed(PixelScale& p, double seconds, int frames) {
  for (int i = 0; i < frames; ++i) p.Update(seconds);
}

TEST(PixelScale, EachModeStartsWhereItSaysWithinTheScreensPixels) {
  struct Case {
    float ratio;
    PixelScale::Mode mode;
    float expected;
  } cases[] = {
      {3.0f, PixelScale::Mode::Auto, 1.5f},    {1.25f, PixelScale::Mode::Auto, 1.25f},
      {0.5f, PixelScale::Mode::Auto, 1.0f},    {3.0f, PixelScale::Mode::Sharp, 3.0f},
      {3.0f, PixelScale::Mode::Battery, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(PixelScale(c.ratio, c.mode).scale(), c.expected) << c.ratio;
}

TEST(PixelScale, AutoStepsDownOnLongFramesNeverBelowOneAndUpWhenThereIsRoom) {
  PixelScale p(3.0f, PixelScale::Mode::Auto);
  Feed(p, kFrame * 2.0, 600);  // 30 frames a second for ten seconds
  EXPECT_FLOAT_EQ(p.scale(), 1.0f);
  // Held frames raise it again, but not back to a scale that ran long until a while later.
  PixelScale q(3.0f, PixelScale::Mode::Auto);
  Feed(q, kFrame * 2.0, PixelScale::kFramesToLower);
  EXPECT_FLOAT_EQ(q.scale(), 1.25f);
  Feed(q, kFrame, PixelScale::kFramesToRaise * 3);
  EXPECT_FLOAT_EQ(q.scale(), 1.25f) << "1.5 ran long a moment ago";
  Feed(q, kFrame,
       static_cast<int>(PixelScale::kRetrySeconds / kFrame) + PixelScale::kFramesToRaise);
  EXPECT_GT(q.scale(), 1.25f);
  Feed(q, kFrame, 100000);
  EXPECT_FLOAT_EQ(q.scale(), 3.0f) << "never past the screen's own pixels";
}

TEST(PixelScale, LoadsDoNotCountAndOtherModesHoldStill) {
  PixelScale p(3.0f, PixelScale::Mode::Auto);
  for (int i = 0; i < 200; ++i) p.Update(i % 20 == 0 ? 0.5 : kFrame);
  EXPECT_FLOAT_EQ(p.scale(), 1.5f) << "a scene load's frame is not the drawing running long";
  PixelScale sharp(2.0f, PixelScale::Mode::Sharp);
  Feed(sharp, kFrame * 3.0, 600);
  EXPECT_FLOAT_EQ(sharp.scale(), 2.0f);
  EXPECT_EQ(PixelScale::ModeFromSaved(7), PixelScale::Mode::Auto);
  EXPECT_EQ(PixelScale::Next(PixelScale::Mode::Battery), PixelScale::Mode::Auto);
}

TEST(FramePacing, OnlyAStillScreenRestsAtThirtyFrames) {
  FramePacing::Moment still{"MainMenu", 1.0f, false, 5.0, 5.0};
  EXPECT_DOUBLE_EQ(FramePacing::FrameInterval(still), FramePacing::kIdleSeconds);
  FramePacing::Moment paused{"GamePlay", 0.0f, false, 5.0, 5.0};
  EXPECT_DOUBLE_EQ(FramePacing::FrameInterval(paused), FramePacing::kIdleSeconds);
  const FramePacing::Moment busy[] = {
      {"GamePlay", 1.0f, false, 5.0, 5.0},  // riding
      {"Replay", 0.5f, false, 5.0, 5.0},    // a replay in slow motion
      {"MainMenu", 1.0f, true, 5.0, 5.0},   // the camera glides
      {"MainMenu", 1.0f, false, 0.2, 5.0},  // a tap just now
      {"MainMenu", 1.0f, false, 5.0, 0.5},  // just loaded
  };
  for (const auto& m : busy)
    EXPECT_DOUBLE_EQ(FramePacing::FrameInterval(m), FramePacing::kFullRateSeconds) << m.sceneName;
}

}  // namespace
