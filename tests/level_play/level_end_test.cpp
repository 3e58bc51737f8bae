// How an attempt ends: completion with its reward and unlocking, failure, the slow-down before
// either dialog, the double-coins reward and the dialog buttons.
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "game/ads/recording_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/front_end/main_menu.h"
#include "game/level_play/gameplay.h"
#include "game/state/control_hub.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"
#include "tests/level_play/gameplay_fixture.h"

using engine::Time;

namespace {

using LevelEndTest = GameplayFixture;

// A completion has two stages. The frame that finds the checkpoints passed pays the reward and
// starts the slow-down; the dialog and the LevelCompleted event follow after a delay in game time,
// and the checks sit on both sides of it.
TEST_F(LevelEndTest, PassingTheLastCheckpointCompletesTheLevelInTheNextFrame) {
  SavedState::Write(SavedState::Coins, 40);
  Load(0);
  StartAndCloseObjective();
  Gameplay* g = s.gameplay;
  // Level 0 has three checkpoints, so index 2 means the last one is still ahead and the level must
  // stay open.
  g->currentCheckPoint = 2;
  Frame();
  EXPECT_FALSE(g->levels[0].objectiveCompleted);

  PassAllCheckpoints();
  Frame();
  EXPECT_TRUE(g->levels[0].objectiveCompleted);
  EXPECT_FALSE(g->shouldCallCompleteOrFailed);
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 140);  // paid at once
  EXPECT_EQ(GameConstants::playedLevelsCounter, 1);
  EXPECT_FALSE(Active(g->bikeSound1));
  EXPECT_FALSE(Active(g->bikeSound4));
  // Slow-down: a quarter less each frame until at most 0.26.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.75f);
  Frame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  Frame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
  Frame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
  EXPECT_FALSE(Active(g->BikeButtons));
  EXPECT_FALSE(Active(s.map));

  // The dialog comes half a second of game time later: nearly two seconds of real time.
  RunSeconds(1.8);
  // At scale 0.25, 1.8 real seconds are 0.45 s of game time, and the slow-down frames add about
  // 0.025 s, just short of the half second. The next 0.2 s add 0.05 s and cross it.
  EXPECT_FALSE(Active(g->dialogs.levelComplete));
  EXPECT_EQ(Events("LevelCompleted_0"), 0);
  // Raised by hand just before the dialog is due, so the later check proves that the ending lowers
  // it. Left set, the next load would resume from a checkpoint.
  Gameplay::loadFromCheckpoint = true;
  RunSeconds(0.2);
  EXPECT_TRUE(Active(g->dialogs.levelComplete));
  EXPECT_FALSE(Active(g->BikeButtons));
  EXPECT_FALSE(Active(g->StuntsButtons));
  EXPECT_FLOAT_EQ(Time::timeScale(), Gameplay::kDialogTimeScale);
  EXPECT_FALSE(Gameplay::loadFromCheckpoint);
  EXPECT_EQ(SavedState::Read(SavedState::LevelsUnlocked), 2);
  EXPECT_EQ(log.Count("COMPLETEEEEEEEEEE 0"), 1);
  EXPECT_EQ(log.Count("LEVEL Accomplished  "), 1);
  EXPECT_EQ(s.music->clip(), successMusic);
  EXPECT_FALSE(s.music->loop());
  EXPECT_EQ(Events("LevelCompleted_0"), 1);
  EXPECT_EQ(ads->requests().back(), "show interstitial 2");

  // Completed levels do not fail afterwards through the crash flag.
  s.hub->crashed = true;
  Frames(3);
  EXPECT_FALSE(log.Contains("level fail called"));
  EXPECT_FALSE(g->levelHasFailed);

  // Double coins doubles the whole balance, reward included, once.
  g->watch_video_for_twoX();
  EXPECT_EQ(ads->requests().back(), "show rewarded video");
  // The balance changes when the video completes: 40 + 100 makes 140, doubled to 280. The second
  // press must not even request a video.
  ASSERT_TRUE(ads->CompleteRewardedVideo());
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 280);
  ads->Clear();
  g->watch_video_for_twoX();
  EXPECT_EQ(Requests("show rewarded video"), 0);
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 280);
}

// There are two unlock counters: index 7 still moves LevelsUnlocked, while index 8 moves
// LevelsUnlocked1, which counts from one again. A counter rises only if the finished level was its
// highest open one: index 3 with 4 unlocked gives 5, but with 5 unlocked it stays 5. Index 8 with
// 1 in the second counter gives 2 and leaves the first alone.
TEST_F(LevelEndTest, CompletingTheHighestUnlockedLevelOfItsGroupUnlocksTheNext) {
  struct Case {
    int level;
    int unlocked;
    int unlocked1;
    int unlockedAfter;
    int unlocked1After;
  };
  // Set before Load, because the scene is built from the options. Nine entries make index 8 a
  // regular level, and one checkpoint each is enough to finish it.
  options.checkpoints = std::vector<int>(9, 1);
  for (Case c : {Case{3, 4, 1, 5, 1}, Case{3, 5, 1, 5, 1}, Case{2, 4, 1, 4, 1}, Case{7, 8, 1, 9, 1},
                 Case{8, 1, 1, 1, 2}, Case{8, 1, 2, 1, 2}, Case{7, 9, 3, 9, 3}}) {
    SavedState::Write(SavedState::LevelsUnlocked, c.unlocked);
    SavedState::Write(SavedState::LevelsUnlocked1, c.unlocked1);
    // The saved values and the log outlive a Load, so both are reset on every pass. Otherwise the
    // balance would grow past 100, and index 3, which comes twice, would find the log line of its
    // first run.
    SavedState::Write(SavedState::Coins, 0);
    log.Clear();
    Load(c.level);
    Frame();
    PassAllCheckpoints();
    Frame();
    RunSeconds(2.5);
    ASSERT_TRUE(Active(s.gameplay->dialogs.levelComplete)) << c.level;
    EXPECT_EQ(SavedState::Read(SavedState::LevelsUnlocked), c.unlockedAfter) << c.level;
    EXPECT_EQ(SavedState::Read(SavedState::LevelsUnlocked1), c.unlocked1After) << c.level;
    const bool unlocked = c.unlockedAfter != c.unlocked || c.unlocked1After != c.unlocked1;
    EXPECT_EQ(log.Count("COMPLETEEEEEEEEEE " + std::to_string(c.level)), unlocked ? 1 : 0);
    EXPECT_EQ(SavedState::Read(SavedState::Coins), 100) << "the reward is paid on replays too";
  }
}

// The crash flag is polled, so one frame is enough to fail the level. Unlike a completion, a
// failure sends its analytics event at once and not with the dialog.
TEST_F(LevelEndTest, ACrashFailsTheLevelOnceAndShowsTheFailedDialog) {
  Load(0);
  StartAndCloseObjective();
  Gameplay* g = s.gameplay;
  Gameplay::loadFromCheckpoint = true;
  s.hub->crashed = true;
  Frame();
  EXPECT_EQ(log.Count("level fail called"), 1);
  EXPECT_EQ(log.Count("Level Failed"), 1);
  EXPECT_TRUE(g->levelHasFailed);
  EXPECT_FALSE(g->shouldCallCompleteOrFailed);
  EXPECT_FALSE(Gameplay::loadFromCheckpoint);
  EXPECT_EQ(GameConstants::playedLevelsCounter, 1);
  EXPECT_EQ(Events("LevelFailed_0"), 1);
  EXPECT_FALSE(Active(g->bikeSound2));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.75f);

  RunSeconds(2.5);
  // The crash flag stays set through all these frames, so a count of one shows that the failure is
  // latched.
  EXPECT_EQ(log.Count("level fail called"), 1);
  EXPECT_TRUE(Active(g->dialogs.levelFailed));
  EXPECT_FALSE(Active(g->dialogs.levelComplete));
  EXPECT_FLOAT_EQ(Time::timeScale(), Gameplay::kDialogTimeScale);
  EXPECT_EQ(s.music->clip(), failMusic);
  EXPECT_EQ(Requests("show interstitial 2"), 1);
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 0);
}

// The first cause to end an attempt wins. Reports arrive here in three ways: through the polled
// flag, through LevelFail, and through AttemptOutcome::current, which needs no pointer to the
// Gameplay.
TEST_F(LevelEndTest, ASecondFailureIsIgnored) {
  Load(0);
  StartAndCloseObjective();
  Gameplay* g = s.gameplay;
  // The crash rule, the countdown and a fall zone all report in the same moment.
  s.hub->crashed = true;
  Frame();
  g->LevelFail(AttemptOutcome::Cause::Crashed);
  AttemptOutcome::current->Fail(AttemptOutcome::Cause::OutOfTime);
  RunSeconds(3.0);
  g->LevelFail(AttemptOutcome::Cause::Fell);
  // The attempt keeps the cause that ended it first: the red strip the crash rule saw.
  EXPECT_EQ(g->outcome.cause(), AttemptOutcome::Cause::HitHazard);
  EXPECT_EQ(GameConstants::playedLevelsCounter, 1);
  EXPECT_EQ(Events("LevelFailed_0"), 1);
  EXPECT_EQ(log.Count("Level Failed"), 1);
  EXPECT_EQ(log.Count("level fail called"), 1);
  EXPECT_EQ(Requests("show interstitial 2"), 1);
  EXPECT_TRUE(Active(g->dialogs.levelFailed));
  EXPECT_FLOAT_EQ(Time::timeScale(), Gameplay::kDialogTimeScale);
}

// Completion is settled in the frame that sees the checkpoints passed, not when the dialog opens.
// Failures reported between the two, or later, must change nothing.
TEST_F(LevelEndTest, AFailureAfterCompletionIsIgnored) {
  SavedState::Write(SavedState::Coins, 0);
  Load(1);
  StartAndCloseObjective();
  PassAllCheckpoints();
  Frame();
  s.gameplay->LevelFail(AttemptOutcome::Cause::Crashed);  // during the slow-down
  RunSeconds(3.0);
  s.gameplay->LevelFail(AttemptOutcome::Cause::Crashed);  // behind the dialog
  EXPECT_EQ(s.gameplay->outcome.state(), AttemptOutcome::State::Completed);
  EXPECT_TRUE(Active(s.gameplay->dialogs.levelComplete));
  EXPECT_FALSE(Active(s.gameplay->dialogs.levelFailed));
  EXPECT_FALSE(s.gameplay->levelHasFailed);
  EXPECT_EQ(Events("LevelFailed_1"), 0);
  EXPECT_EQ(Requests("show interstitial 2"), 1);
  EXPECT_EQ(GameConstants::playedLevelsCounter, 1);
  EXPECT_EQ(s.music->clip(), successMusic);
}

// The mirror case: LevelFail settles the attempt before the finish is seen. The balance starts at
// 0, so a reward paid by mistake would show.
TEST_F(LevelEndTest, ACompletionAfterFailureIsIgnored) {
  SavedState::Write(SavedState::Coins, 0);
  Load(1);
  StartAndCloseObjective();
  s.gameplay->LevelFail(AttemptOutcome::Cause::Crashed);
  PassAllCheckpoints();  // the bike rolls on through the finish while the failure runs
  RunSeconds(3.0);
  EXPECT_TRUE(Active(s.gameplay->dialogs.levelFailed));
  EXPECT_FALSE(Active(s.gameplay->dialogs.levelComplete));
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 0);
  EXPECT_EQ(Events("LevelCompleted_1"), 0);
  EXPECT_EQ(Requests("show interstitial 2"), 1);
}

// Resuming can't simply restore scale 1. During the slow-down it returns to the ending's scale,
// and behind an end dialog to the dialog's, or the level would move again under it.
TEST_F(LevelEndTest, ResumeBehindAnEndDialogKeepsTheLevelFrozen) {
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete ? "completed" : "failed");
    Load(1);
    StartAndCloseObjective();
    s.gameplay->PauseButtonPressed();
    if (complete)
      PassAllCheckpoints();
    else
      s.gameplay->LevelFail(AttemptOutcome::Cause::Crashed);
    // Paused through the slow-down: resuming lets the ending run on to its dialog.
    Frames(3);
    s.gameplay->ResumeButtonPressed();
    EXPECT_FLOAT_EQ(Time::timeScale(), Gameplay::kEndingTimeScale);
    RunSeconds(3.0);
    ASSERT_TRUE(
        Active(complete ? s.gameplay->dialogs.levelComplete : s.gameplay->dialogs.levelFailed));
    s.gameplay->PauseButtonPressed();
    s.gameplay->ResumeButtonPressed();
    EXPECT_FLOAT_EQ(Time::timeScale(), Gameplay::kDialogTimeScale);
    EXPECT_FALSE(Active(s.gameplay->BikeButtons));
  }
}

// Each button puts shared state back at once, with the clock at 1 and the resume flag cleared,
// while the scene changes only at the end of the frame. The checks after the press therefore still
// use the old scene's objects.
TEST_F(LevelEndTest, DialogButtonsResetTheClockAndLeaveTheScene) {
  struct Case {
    void (*press)(Gameplay&);
    const char* scene;
    const char* event;
    const char* request;
    bool menuOpensOnGrid;
  };
  // A null event or request means that the button must send none: Restart shows no ad, and Next
  // sends nothing at all.
  const Case cases[] = {
      {[](Gameplay& g) { g.RestartClicked(); }, "GamePlay", "LevelRetry_1", nullptr, true},
      {[](Gameplay& g) { g.HomeClicked(); }, "MainMenu", nullptr, "show interstitial 1", false},
      {[](Gameplay& g) { g.NextLEVELClicked(); }, "MainMenu", nullptr, nullptr, true}};
  for (const Case& c : cases) {
    Load(1);
    Frame();
    s.gameplay->LevelFail(AttemptOutcome::Cause::Crashed);
    RunSeconds(2.5);
    ASSERT_FLOAT_EQ(Time::timeScale(), Gameplay::kDialogTimeScale);
    // Drops what the load and the failure recorded, so that the exact sizes checked below count
    // only what the press caused.
    analytics->Clear();
    ads->Clear();
    Gameplay::loadFromCheckpoint = true;
    MainMenu::Levelselectionbool = true;  // restart leaves it as it is
    // For the two menu buttons the flag starts as the opposite of the expected value, so a press
    // that never wrote it would fail the check.
    if (c.scene == std::string("MainMenu")) MainMenu::Levelselectionbool = !c.menuOpensOnGrid;
    c.press(*s.gameplay);
    EXPECT_EQ(MainMenu::Levelselectionbool, c.menuOpensOnGrid) << c.scene;
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << c.scene;
    EXPECT_TRUE(Active(s.gameplay->dialogs.loadingScreen));
    EXPECT_FALSE(Gameplay::loadFromCheckpoint);
    EXPECT_EQ(analytics->events().size(), c.event ? 1u : 0u);
    if (c.event) {
      EXPECT_EQ(Events(c.event), 1);
    }
    EXPECT_EQ(ads->requests().size(), c.request ? 1u : 0u);
    if (c.request) {
      EXPECT_EQ(Requests(c.request), 1);
    }
    EXPECT_EQ(SceneName(), "GamePlay");  // the load happens at the end of the frame
    Frame();
    EXPECT_EQ(SceneName(), c.scene);
    // All three buttons leave the saved selection at 1, Next too: it opens the grid but does not
    // advance the level.
    EXPECT_EQ(SavedState::Read(SavedState::LevelSelected), 1);
  }
  // The restart played the same level again from its beginning.
  Load(1);
  EXPECT_EQ(s.gameplay->currentLevel, 1);
}

}  // namespace
