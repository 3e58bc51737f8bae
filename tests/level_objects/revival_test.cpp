// The revive offer and continue-from-checkpoint on the fixture level: the real-time countdown,
// the two ways to revive, the rewarded-video routing and the checkpoint snapshot round trip.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/local_ads.h"
#include "game/ads/recording_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/ads/services.h"
#include "game/bike/bike_animation.h"
#include "game/bike/bike_control.h"
#include "game/level_objects/checkpoint.h"
#include "game/level_objects/on_fall_death.h"
#include "game/bike/reset_check_point.h"
#include "game/level_play/gameplay.h"
#include "game/level_play/timer.h"
#include "game/state/saved_state.h"
#include "tests/level_objects/level_fixture.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Time;
using engine::Vec3;

// These tests make the bike fall on the fixture level and follow the revive offer to one of its
// ends: a direct revive, a rewarded video, a refusal or running out. FallAfterResetPoint brings
// every offer test to the same start, a frozen level with the panel just opened, and
// ExpectRevivedAtResetPoint checks the state after a successful revive. Time is driven by hand in
// 0.02 s frames, which keep counting real seconds while the time scale is 0. The last test takes
// the other way back, saving a checkpoint in the preferences and reloading the scene.
constexpr Vec3 kFallZone{0.0f, 0.5f, 10.0f};

// The trigger is centred on the fall zone, so it covers z from 9 to 11 and y from -0.5 to 1.5. A
// bike placed at height 0.45 is inside it, and the zone ends well before the first gate at z 20.
void AddFallZone(Scene& scene) {
  GameObject* o = scene.CreateObject("Fall");
  o->transform()->SetPosition(kFallZone);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetSize({6.0f, 2.0f, 2.0f});
  box->SetIsTrigger(true);
  o->AddComponent<OnFallDeath>();
}

struct RevivalTest : LevelFixture {
  // Starts the level, visits the reset point and falls: the revive offer opens.
  void FallAfterResetPoint() {
    // The order matters: the reset point must be visited before the fall, since the revive puts
    // the bike back there.
    Load(AddFallZone);
    StartLevel();
    PlaceBike({0.0f, 0.45f, kResetZ});
    // One frame rather than the default two, so that the offer is caught with its first second
    // still showing.
    PlaceBike({0.0f, 0.45f, kFallZone.z}, 1);
    ASSERT_TRUE(Active(s.gameplay->revival.revivePanel));
  }
  std::string TimerText() const { return s.gameplay->revival.reviveTimerText->text; }
  float Bar() const { return s.gameplay->revive_bar->fillAmount(); }
  // Call this a couple of frames after the revive: a placed bike moves at the next physics step,
  // so its position is not yet right when the reviving call returns.
  void ExpectRevivedAtResetPoint() {
    Gameplay& gp = *s.gameplay;
    EXPECT_FALSE(Active(gp.revival.revivePanel));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(gp.IsSequenceRunning("RevivalCountDown"));
    EXPECT_EQ(Bar(), 1.0f);
    EXPECT_TRUE(s.bike.rider->enabled());
    EXPECT_TRUE(s.bike.animator->enabled());
    const Vec3 at = s.bike.root->transform()->position();
    EXPECT_NEAR(at.z, kResetZ, 0.05f);
  }
};

TEST_F(RevivalTest, OfferCountsDownInRealTimeAndFailsTheFrozenLevelAfterTenSeconds) {
  FallAfterResetPoint();
  Gameplay& gp = *s.gameplay;
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The first tick comes as the offer opens, so the text starts at 9 and the bar at 0.9. Each real
  // second then takes off 1 and a tenth of the bar, which gives 00:00 and 0 after nine seconds.
  EXPECT_EQ(TimerText(), "00:09");
  EXPECT_NEAR(Bar(), 0.9f, 1e-6f);
  EXPECT_TRUE(Active(gp.revival.reviveBGPanel));
  EXPECT_FALSE(Active(gp.revival.moreCoinsBGPanel));
  const Vec3 frozenAt = s.bike.root->transform()->position();

  Seconds(9.0);
  EXPECT_EQ(TimerText(), "00:00");
  EXPECT_NEAR(Bar(), 0.0f, 1e-6f);
  EXPECT_FALSE(gp.levelHasFailed);
  // Exact equality is meant: at time scale 0 the bike must not drift at all during the 450 frames.
  EXPECT_EQ(s.bike.root->transform()->position(), frozenAt);

  // Zero is shown for a full second before the level fails, which makes ten seconds in all.
  Seconds(1.0);
  EXPECT_TRUE(gp.levelHasFailed);
  EXPECT_FALSE(Active(gp.revival.revivePanel));
  EXPECT_EQ(log.Count("Level Failed"), 1);
  // The failure is recorded at once, but its dialog comes later, hence the extra wait.
  Seconds(3.0);
  EXPECT_TRUE(Active(gp.dialogs.levelFailed));
  EXPECT_EQ(analytics->Count("LevelFailed_0"), 1);
}

TEST_F(RevivalTest, DirectReviveAddsThirtySecondsAndPutsTheBikeBackAtTheResetPoint) {
  FallAfterResetPoint();
  // A round value makes the sum easy to check: 12 + 30 = 42. The two seconds that follow take
  // nothing off it, because the level clock stands still while the game is frozen.
  Timer::timerInstance->remaningTime = 12.0f;
  Seconds(2.0);
  s.gameplay->ReviveRewarded();
  EXPECT_EQ(Timer::timerInstance->remaningTime, 42.0f);
  Frames(2);
  ExpectRevivedAtResetPoint();
  Seconds(12.0);  // the stopped countdown never fails the level
  EXPECT_FALSE(s.gameplay->levelHasFailed);
}

// A crash (a trick that touches down short, say) is a fall like any other: past a reset point the
// revive offer follows it once the crash has been seen, and the revive has the bike back on its
// wheels with the rider on it at once, at the reset point and facing its way.
TEST_F(RevivalTest, ACrashPastAResetPointOffersTheReviveAndTheReviveRidesOnAtOnce) {
  Load();
  StartLevel();
  PlaceBike({0.0f, 0.45f, kResetZ});
  PlaceBike({1.5f, 0.45f, kResetZ + 4.0f});
  s.bike.control->CrashBike();
  Seconds(1.0);
  EXPECT_FALSE(Active(s.gameplay->revival.revivePanel));
  Seconds(0.6);
  ASSERT_TRUE(Active(s.gameplay->revival.revivePanel));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(s.gameplay->levelHasFailed);

  s.gameplay->ReviveRewarded();
  Frames(2);
  ExpectRevivedAtResetPoint();
  EXPECT_FALSE(s.bike.control->crash);
  EXPECT_TRUE(s.bike.player->IsChildOf(s.bike.root->transform())) << "the rider is back on";
  EXPECT_NEAR(s.bike.root->transform()->position().x, 0.0f, 0.05f);
  EXPECT_NEAR(s.bike.root->transform()->eulerAngles().y, s.resetPoint->transform()->eulerAngles().y,
              0.5f);
  Seconds(3.0);
  EXPECT_FALSE(s.gameplay->levelHasFailed);
}

// The crashed bike tumbles into a fall zone before its crash has been shown: the fall's offer is
// taken, and the crash, left behind by the revive, offers nothing more.
TEST_F(RevivalTest, ACrashRevivedFromAFallOffersNoSecondRevive) {
  Load(AddFallZone);
  StartLevel();
  PlaceBike({0.0f, 0.45f, kResetZ});
  s.bike.control->CrashBike();
  Seconds(0.5);
  PlaceBike({0.0f, 0.45f, kFallZone.z}, 1);
  ASSERT_TRUE(Active(s.gameplay->revival.revivePanel));
  s.gameplay->ReviveRewarded();
  Seconds(2.0);
  EXPECT_FALSE(Active(s.gameplay->revival.revivePanel));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(s.gameplay->levelHasFailed);
}

TEST_F(RevivalTest, DecliningFailsAtOnceAndTheCountdownDoesNotFailItAgain) {
  FallAfterResetPoint();
  Seconds(3.0);
  s.gameplay->OnReviveCancel();
  EXPECT_TRUE(s.gameplay->levelHasFailed);
  EXPECT_FALSE(Active(s.gameplay->revival.revivePanel));
  // Three seconds before the refusal and twelve after it go past the ten of the offer, so a
  // countdown left running would log a second failure here.
  Seconds(12.0);
  EXPECT_EQ(log.Count("Level Failed"), 1);
  EXPECT_EQ(analytics->Count("LevelFailed_0"), 1);
  EXPECT_TRUE(Active(s.gameplay->dialogs.levelFailed));
}

TEST_F(RevivalTest, CompletedReviveVideoRevivesAndClearsThePendingRevive) {
  FallAfterResetPoint();
  const float before = Timer::timerInstance->remaningTime;
  s.gameplay->watch_video_to_revive();
  // The request only marks the revive as pending; the extra time and the move back come when the
  // video completes.
  EXPECT_TRUE(s.gameplay->isRevival);
  EXPECT_EQ(ads->Count("show rewarded video"), 1);
  // The recording service plays nothing and leaves the countdown running, so the wait must stay
  // below ten seconds. The video ends when the test says so.
  Seconds(4.0);
  ASSERT_TRUE(ads->CompleteRewardedVideo());
  EXPECT_FALSE(s.gameplay->isRevival);
  EXPECT_EQ(Timer::timerInstance->remaningTime, before + 30.0f);
  Frames(2);
  ExpectRevivedAtResetPoint();
}

TEST_F(RevivalTest, ALateVideoNeverRevivesAFinishedLevel) {
  // Asked for a revive, then revived directly while the video still played; the level is
  // finished before the video ends.
  SavedState::Write(SavedState::Coins, 40);
  FallAfterResetPoint();
  s.gameplay->watch_video_to_revive();
  s.gameplay->ReviveRewarded();
  for (int gate = 0; gate < 3; ++gate) PassGate(gate);
  Seconds(3.0);
  ASSERT_TRUE(Active(s.gameplay->dialogs.levelComplete));
  // No frame runs from here to the end of the test, so any change in the remaining time could come
  // only from a video's reward.
  const float timeLeft = Timer::timerInstance->remaningTime;
  ASSERT_TRUE(ads->CompleteRewardedVideo());
  EXPECT_EQ(Timer::timerInstance->remaningTime, timeLeft);
  EXPECT_EQ(Time::timeScale(), Gameplay::kDialogTimeScale);
  // The level brought the 40 coins to 140. The later doubling applies to the whole balance, giving
  // 280, and not just to the 100 gained.
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 140) << "nor does it double the coins";

  // The complete dialog's own video doubles them, and revives nothing.
  s.gameplay->watch_video_for_twoX();
  ASSERT_TRUE(ads->CompleteRewardedVideo());
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 280);
  EXPECT_EQ(Timer::timerInstance->remaningTime, timeLeft);
  EXPECT_FALSE(Active(s.gameplay->dialogs.levelFailed));
}

TEST_F(RevivalTest, AReviveVideoEndingAfterTheOfferRanOutChangesNothing) {
  FallAfterResetPoint();
  s.gameplay->watch_video_to_revive();
  // Half a second past the end of the offer, with the video still pending.
  Seconds(10.5);
  ASSERT_TRUE(s.gameplay->levelHasFailed);
  Seconds(3.0);
  const float timeLeft = Timer::timerInstance->remaningTime;
  const engine::Vec3 fallenAt = s.bike.root->transform()->position();
  ASSERT_TRUE(ads->CompleteRewardedVideo());
  // A teleport shows only after a physics step, so the position is compared after these frames and
  // not right after the video.
  Frames(2);
  EXPECT_EQ(Timer::timerInstance->remaningTime, timeLeft);
  EXPECT_EQ(Time::timeScale(), Gameplay::kDialogTimeScale);
  EXPECT_EQ(s.bike.root->transform()->position(), fallenAt);
  EXPECT_TRUE(Active(s.gameplay->dialogs.levelFailed));
}

TEST_F(RevivalTest, AnOfferRunningOutWhilePausedFailsTheLevelOnce) {
  FallAfterResetPoint();
  s.gameplay->PauseButtonPressed();
  // Ten seconds for the offer to run out behind the pause menu and three for the failed dialog to
  // appear.
  Seconds(13.0);
  ASSERT_TRUE(Active(s.gameplay->dialogs.levelFailed));
  s.gameplay->ResumeButtonPressed();
  // Resuming normally restores a scale of 1; with the failed dialog open it must keep the dialog's
  // scale, or the level clock would run on behind it.
  EXPECT_EQ(Time::timeScale(), Gameplay::kDialogTimeScale);
  // Longer than the whole countdown: the level stays frozen behind its dialog.
  Seconds(kLevelTime + 20.0);
  EXPECT_EQ(analytics->Count("LevelFailed_0"), 1);
  EXPECT_EQ(log.Count("Level Failed"), 1);
  EXPECT_EQ(ads->Count("show interstitial 2"), 1);
  EXPECT_GT(Timer::timerInstance->remaningTime, 0.0f);
}

TEST_F(RevivalTest, TheOffersCountdownStandsStillWhileItsVideoPlays) {
  // The app's own advertising service, whose video covers the screen for five seconds.
  auto local = std::make_unique<LocalAds>();
  // Ownership passes to Services in the next line; this plain pointer is kept so that the test can
  // tick the video itself.
  LocalAds* video = local.get();
  Services::SetAds(std::move(local));
  // The recording service has just been replaced, so the fixture's pointer to it must not be used
  // any more.
  ads = nullptr;
  FallAfterResetPoint();
  Seconds(3.0);
  ASSERT_EQ(TimerText(), "00:06");
  const float timeLeft = Timer::timerInstance->remaningTime;
  s.gameplay->watch_video_to_revive();
  for (int i = 0; i < 240; ++i) {  // 4.8 s of the video
    video->Tick(kFrame);
    Frame();
  }
  // Had the offer kept counting, 7.8 seconds would have passed and the text would read 00:02.
  EXPECT_EQ(TimerText(), "00:06");
  EXPECT_TRUE(Active(s.gameplay->revival.revivePanel));
  // Ten more ticks of 0.02 s bring the video to its five seconds, and its reward is given within
  // this loop.
  for (int i = 0; i < 10; ++i) {
    video->Tick(kFrame);
    Frame();
  }
  EXPECT_FALSE(video->widgets().rewardedVideo->activeSelf());
  EXPECT_EQ(Timer::timerInstance->remaningTime, timeLeft + 30.0f);
  Frames(2);
  ExpectRevivedAtResetPoint();
}

// The bike crossed the second gate off the centre line; continuing puts it on the line at that
// gate, standing on the road at rest rather than dropped from a metre up where it crossed.
TEST_F(RevivalTest, ContinueFromCheckpointReloadsStandingOnTheRoadAtTheSecondGate) {
  Load();
  StartLevel();
  PassGate(0);
  PlaceBike({0.5f, 0.45f, kGateZ[1]}, 1);
  const Vec3 passedAt = s.bike.root->transform()->position();
  ASSERT_EQ(s.gameplay->currentCheckPoint, 2);
  PlaceBike({0.5f, 0.45f, kGateZ[1] + 5.0f});
  s.gameplay->LevelFail(AttemptOutcome::Cause::Crashed);
  Seconds(3.0);
  ASSERT_TRUE(Active(s.gameplay->dialogs.levelFailed));
  ASSERT_FALSE(Gameplay::loadFromCheckpoint);

  s.gameplay->ResumeGameAfterWatchVideo();
  EXPECT_TRUE(Gameplay::loadFromCheckpoint);
  EXPECT_EQ(SavedState::Read(SavedState::CheckPointNumber), 2);
  const Vec3 gate = s.gates[1]->transform()->position();
  EXPECT_NEAR(SavedState::Read(SavedState::PosX), gate.x, 1e-3f);
  EXPECT_NEAR(SavedState::Read(SavedState::PosY), gate.y + 1.0f, 1e-3f);
  EXPECT_NEAR(SavedState::Read(SavedState::PosZ), gate.z, 1e-3f);
  EXPECT_NEAR(SavedState::Read(SavedState::EulerY), 0.0f, 1e-3f);
  EXPECT_FALSE(Active(s.gameplay->dialogs.levelFailed));
  EXPECT_TRUE(Active(s.gameplay->dialogs.loadingScreen));
  EXPECT_EQ(Time::timeScale(), 1.0f);

  const int builds = sceneBuilds;
  Frame();  // the reload happens at the end of this frame
  ASSERT_EQ(sceneBuilds, builds + 1);
  Frame();
  Gameplay& gp = *s.gameplay;
  EXPECT_EQ(gp.currentCheckPoint, 2);
  EXPECT_FALSE(Active(s.gates[0]->gameObject()));
  EXPECT_FALSE(Active(s.gates[1]->gameObject()));
  EXPECT_TRUE(Active(s.gates[2]->gameObject()));
  const Vec3 bikeAt = s.bike.root->transform()->position();
  EXPECT_NEAR(bikeAt.x, gate.x, 0.05f);
  EXPECT_NEAR(bikeAt.z, gate.z, 0.05f);
  EXPECT_LT(bikeAt.y, passedAt.y + 0.3f) << "standing on the road, not dropped onto it";
  EXPECT_FALSE(Active(gp.dialogs.levelObjective));
  Seconds(0.5);
  EXPECT_LT(glm::length(s.bike.body->velocity()), 0.2f) << "at rest on its wheels";
  EXPECT_NEAR(s.bike.root->transform()->position().z, gate.z, 0.05f);
  PassGate(2);
  EXPECT_TRUE(gp.levels[0].objectiveCompleted);
}

}  // namespace
