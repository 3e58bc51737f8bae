// The level countdown: idle until the objective, one second at once then one per second of
// game time, failing the level a second after it reads 00:00, and the time a revive adds.
#include "game/level_play/timer.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/ads/recording_analytics.h"
#include "game/level_play/gameplay.h"
#include "tests/level_play/gameplay_fixture.h"

namespace {

using TimerTest = GameplayFixture;

// The first step comes at once and takes 180 to 179. Step 180 falls 179 s later and reaches 0, and
// the step after that fails the level. The waits add up to 179.1 s and then 180.1 s, keeping each
// check 0.1 s clear of a step.
TEST_F(TimerTest, ThreeMinutesRunOutAndFailTheLevelASecondAfterZero) {
  Load(0);
  Frame();
  EXPECT_EQ(Timer::timerInstance.get(), s.timer);
  EXPECT_EQ(s.timer->instance.get(), &s.gameplay->outcome);
  EXPECT_EQ(s.timeText->text, "00:00");
  EXPECT_TRUE(log.Contains("TIme remaining180"));

  StartAndCloseObjective();
  EXPECT_EQ(s.timeText->text, "02:59");
  RunSeconds(0.9);
  EXPECT_EQ(s.timeText->text, "02:59");
  RunSeconds(0.2);
  EXPECT_EQ(s.timeText->text, "02:58");
  RunSeconds(178.0);
  EXPECT_EQ(s.timeText->text, "00:00");
  EXPECT_EQ(Events("LevelFailed_0"), 0);
  RunSeconds(1.0);
  EXPECT_EQ(Events("LevelFailed_0"), 1);
  EXPECT_TRUE(s.gameplay->levelHasFailed);
  EXPECT_TRUE(log.Contains("TIme remaining0"));
}

// The display drops the fraction: 90.5 becomes 89.5 and reads 01:29. Step 90 leaves 0.5 and step
// 91 leaves -0.5, both shown as 00:00; only step 92, which finds no time left, fails the level.
TEST_F(TimerTest, NinetyAndAHalfSecondsShowZeroTwiceBeforeFailing) {
  Load(1);
  Frame();
  EXPECT_FLOAT_EQ(s.timer->remaningTime, 90.5f);
  Gameplay::OnTimeStart.Raise();
  EXPECT_EQ(s.timeText->text, "01:29");
  RunSeconds(89.0);  // steps 2 to 90
  EXPECT_FLOAT_EQ(s.timer->remaningTime, 0.5f);
  EXPECT_EQ(s.timeText->text, "00:00");
  RunSeconds(1.0);  // step 91
  EXPECT_FLOAT_EQ(s.timer->remaningTime, -0.5f);
  EXPECT_EQ(s.timeText->text, "00:00");
  EXPECT_FALSE(s.gameplay->levelHasFailed);
  RunSeconds(1.0);  // step 92
  EXPECT_TRUE(s.gameplay->levelHasFailed);
}

TEST_F(TimerTest, AddedTimeShowsAtTheNextStepButDoesNotRestartAnEndedCountdown) {
  Load(1);
  Frame();
  s.timer->remaningTime = 6.0f;
  Gameplay::OnTimeStart.Raise();
  EXPECT_EQ(s.timeText->text, "00:05");
  // The added time raises 5 to 35 without touching the text; the next step takes one off and shows
  // 34.
  s.timer->IncreaseTimer(30.0f);
  RunSeconds(1.05);
  EXPECT_EQ(s.timeText->text, "00:34");

  s.timer->remaningTime = 0.0f;
  RunSeconds(1.1);
  EXPECT_TRUE(s.gameplay->levelHasFailed);
  s.timer->IncreaseTimer(30.0f);
  RunSeconds(2.0);
  // Still exactly 30 after two seconds, so no step has run since the countdown ended.
  EXPECT_FLOAT_EQ(s.timer->remaningTime, 30.0f);
}

TEST_F(TimerTest, OnlyAnActiveTimerListensAndTheFirstOneStaysRegistered) {
  Load(1);
  Frame();
  Timer* second = s.timer->gameObject()->scene()->CreateObject("Second")->AddComponent<Timer>();
  EXPECT_EQ(Timer::timerInstance.get(), s.timer);
  EXPECT_EQ(Gameplay::OnTimeStart.Count(), 2);
  second->gameObject()->SetActive(false);
  s.timer->gameObject()->SetActive(false);
  EXPECT_EQ(Gameplay::OnTimeStart.Count(), 0);
  Gameplay::OnTimeStart.Raise();
  // Raising the event takes the first second off at once when a timer listens, so an unchanged
  // 90.5 shows that nobody did.
  EXPECT_FLOAT_EQ(s.timer->remaningTime, 90.5f);
}

}  // namespace
