// Driving input into the control record, the reverse rule, the booster gauge and the stunt
// checks.
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/level_play/gameplay.h"
#include "game/state/control_hub.h"
#include "tests/level_play/gameplay_fixture.h"

using engine::Time;

namespace {

using DrivingTest = GameplayFixture;

TEST_F(DrivingTest, AccelerateAndSteerWriteTheRecordAtOnce) {
  struct Case {
    float input;
    float vertical;
  };
  Load(0);
  Frame();
  for (Case c : {Case{1.0f, 0.8992806f}, Case{0.5f, 0.5f / 1.112f}, Case{0.0f, 0.0f},
                 Case{-1.0f, -1.0f}, Case{-0.3f, -0.3f}}) {
    s.gameplay->Accelerate(c.input);
    EXPECT_FLOAT_EQ(s.hub->Vertical, c.vertical) << c.input;
  }
  EXPECT_FLOAT_EQ(s.hub->Vertical, -0.3f);
  Frames(3);
  EXPECT_FLOAT_EQ(s.hub->Vertical, -0.3f);  // the value stays until something writes again
  s.gameplay->Steer(-0.75f);
  EXPECT_FLOAT_EQ(s.hub->Horizontal, -0.75f);
}

TEST_F(DrivingTest, HeldBrakeEngagesReverseAndReleasingItStopsTheThrottle) {
  Load(0);
  Frame();
  Gameplay* g = s.gameplay;
  g->Brake(true);
  EXPECT_TRUE(s.hub->rearBrakeOn);
  EXPECT_TRUE(g->brakePressed);
  Frame();
  // The record's speed is never written, so it reads 0 and reverse engages in this frame.
  EXPECT_TRUE(s.hub->reverse);
  EXPECT_FALSE(s.hub->rearBrakeOn);
  EXPECT_FLOAT_EQ(s.hub->Vertical, Gameplay::kReverseThrottle);

  g->Accelerate(-1.0f);
  Frame();
  EXPECT_FLOAT_EQ(s.hub->Vertical, Gameplay::kReverseThrottle);  // reverse wins while held

  g->Accelerate(0.6f);
  g->Brake(false);
  EXPECT_FALSE(s.hub->rearBrakeOn);
  Frame();
  EXPECT_FALSE(s.hub->reverse);
  EXPECT_FLOAT_EQ(s.hub->Vertical, 0.0f);
  g->Accelerate(0.6f);
  Frame();
  EXPECT_FLOAT_EQ(s.hub->Vertical, 0.6f / 1.112f);  // no reverse, the rule leaves it alone

  // A moving bike (if anything reported it) brakes without reversing.
  s.hub->bikeSpeed = 12.0f;
  g->Brake(true);
  Frame();
  EXPECT_FALSE(s.hub->reverse);
  EXPECT_TRUE(s.hub->rearBrakeOn);
}

TEST_F(DrivingTest, BoosterStartsOnlyFromTheThresholdAndDrainsAtAQuarterPerSecond) {
  options.booster = 0.949f;
  Load(0);
  Gameplay* g = s.gameplay;
  g->HideAllCheckPoints();
  RunSeconds(0.6);
  g->HideObjectiveDialog();  // the level runs at time scale 1
  g->BossterFiller->SetFillAmount(0.949f);
  g->SpeedBooster();
  EXPECT_FALSE(g->boosterPressed);
  EXPECT_FLOAT_EQ(s.hub->Vertical, 0.0f);

  g->BossterFiller->SetFillAmount(0.95f);
  g->SpeedBooster();
  EXPECT_TRUE(g->boosterPressed);
  EXPECT_FLOAT_EQ(s.hub->Vertical, 1.0f);
  RunSeconds(1.0);
  EXPECT_NEAR(g->BossterFiller->fillAmount(), 0.70f, 0.01f);  // no refill while it runs
  g->Accelerate(-0.5f);  // the widget may overwrite the throttle; the boost leaves it
  Frame();
  EXPECT_FLOAT_EQ(s.hub->Vertical, -0.5f);

  RunSeconds(2.7);  // 3.8 s in all for a gauge at the threshold
  EXPECT_TRUE(g->boosterPressed);
  RunSeconds(0.2);
  EXPECT_FALSE(g->boosterPressed);
  EXPECT_FLOAT_EQ(s.hub->Vertical, 0.0f);
  EXPECT_LT(g->BossterFiller->fillAmount(), 0.005f);  // emptied, then refilling again

  RunSeconds(10.0);  // refill: 0.02 per second of game time
  EXPECT_NEAR(g->BossterFiller->fillAmount(), 0.2f, 0.005f);
  g->PauseButtonPressed();
  RunSeconds(10.0);  // stalled behind the pause menu
  EXPECT_NEAR(g->BossterFiller->fillAmount(), 0.2f, 0.005f);
  g->ResumeButtonPressed();
  g->BossterFiller->SetFillAmount(1.0f);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(g->BossterFiller->fillAmount(), 1.0f);
}

using StuntTest = GameplayFixture;

TEST_F(StuntTest, EachCheckCountsSixTenthsOfASecondLaterAndPraises) {
  Load(0);
  Frame();
  Gameplay* g = s.gameplay;
  g->DoAFlip360();
  RunSeconds(0.55);
  EXPECT_EQ(g->Flip360Count, 0);
  EXPECT_FALSE(Active(g->AppreciationTextObj));
  RunSeconds(0.1);
  EXPECT_EQ(g->Flip360Count, 1);
  EXPECT_TRUE(Active(g->AppreciationTextObj));

  // Two presses 0.3 s apart are two flips.
  g->DoAFlip180();
  RunSeconds(0.3);
  g->DoAFlip180();
  RunSeconds(0.4);
  EXPECT_EQ(g->Flip180Count, 1);
  EXPECT_EQ(g->Flip360Count, 1);
  RunSeconds(0.3);
  EXPECT_EQ(g->Flip180Count, 2);
}

TEST_F(StuntTest, BunnyHopButtonIsHiddenWhileItsCheckRuns) {
  Load(0);
  Frame();
  Gameplay* g = s.gameplay;
  g->DoABunnyHop();
  EXPECT_FALSE(Active(g->stunts.BunnyHop));
  RunSeconds(0.55);
  EXPECT_FALSE(Active(g->stunts.BunnyHop));
  RunSeconds(0.1);
  EXPECT_TRUE(Active(g->stunts.BunnyHop));
  EXPECT_EQ(g->BunnyHopCount, 1);
}

TEST_F(StuntTest, AStuntAfterACrashIsNotCountedButStillPraised) {
  Load(2);  // a free-coins level: the crash flag does not end it
  Frame();
  Gameplay* g = s.gameplay;
  s.hub->crashed = true;
  g->DoAFlip360();
  g->DoABunnyHop();
  RunSeconds(1.0);
  EXPECT_EQ(g->Flip360Count, 0);
  EXPECT_EQ(g->BunnyHopCount, 0);
  EXPECT_TRUE(Active(g->AppreciationTextObj));
  EXPECT_TRUE(Active(g->stunts.BunnyHop));
}

TEST_F(StuntTest, ChecksWaitWhileAStuntAnimationRuns) {
  Load(0);
  Frame();
  Gameplay* g = s.gameplay;
  s.hub->inStunt = true;
  g->DoAFlip180();
  RunSeconds(2.0);
  EXPECT_EQ(g->Flip180Count, 0);
  s.hub->inStunt = false;
  RunSeconds(0.45);
  EXPECT_EQ(g->Flip180Count, 0);
  RunSeconds(0.1);
  EXPECT_EQ(g->Flip180Count, 1);
}

TEST_F(StuntTest, EveryTrickAsksForAVoiceOverAfterAnEighthOfTwoSeconds) {
  Load(0);
  Frame();
  s.gameplay->DoAFlip360();
  RunSeconds(1.2);
  EXPECT_FALSE(s.voice->isPlaying());
  RunSeconds(0.1);
  ASSERT_TRUE(s.voice->isPlaying());
  EXPECT_TRUE(s.voice->clip() == voiceOvers[0] || s.voice->clip() == voiceOvers[1]);
  EXPECT_FLOAT_EQ(s.voice->volume(), 0.6f);
}

}  // namespace
