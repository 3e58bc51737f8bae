// Level set-up: normal start versus a resume from a checkpoint, the free-coins level, the
// per-frame visibility rules and the saved values that are out of range.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/fx/follow_camera.h"
#include "engine/fx/minimap_marker.h"
#include "engine/fx/render_settings.h"
#include "engine/ui/text.h"
#include "game/ads/recording_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/level_objects/cutscene_manager.h"
#include "game/level_play/bike_keyboard_control.h"
#include "game/level_play/gameplay.h"
#include "game/level_play/timer.h"
#include "game/state/control_hub.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"
#include "tests/level_play/gameplay_fixture.h"

using engine::Time;

namespace {

using LevelStartTest = GameplayFixture;

bool Near(const engine::Vec3& a, const engine::Vec3& b) {
  return glm::length(a - b) < 1e-3f;
}

// The checks before the first Frame cover creation, which already picks the level, bike, camera
// target and sky; those after it cover what must hold once Start has run. The level time 90.5 is
// the second entry of the fixture's list.
TEST_F(LevelStartTest, CreationActivatesTheChosenLevelAndBike) {
  SavedState::Write(SavedState::Coins, 40);
  Load(1, 1);
  Gameplay* g = s.gameplay;
  EXPECT_EQ(Gameplay::gameplayInstance.get(), g);
  EXPECT_EQ(g->currentLevel, 1);
  EXPECT_FALSE(Active(g->levels[0].levelObject));
  EXPECT_TRUE(Active(g->levels[1].levelObject));
  EXPECT_FLOAT_EQ(GameConstants::levelTime, 90.5f);
  EXPECT_EQ(g->coinsObj.coinCount, 40);
  EXPECT_FALSE(Active(g->coinsObj.CoinObject));
  EXPECT_FALSE(Active(g->coinsObj.coinBar));
  EXPECT_TRUE(Active(g->CutSceneButton));
  EXPECT_TRUE(Active(s.map));
  EXPECT_FALSE(Active(s.bikes[0]));
  EXPECT_TRUE(Active(s.bikes[1]));
  EXPECT_EQ(g->Bike, s.bikes[1]);
  EXPECT_EQ(s.follow->target(), s.bikes[1]->transform());
  EXPECT_EQ(g->hub.get(), s.hub);
  EXPECT_FALSE(s.keys->enabled());
  EXPECT_EQ(g->soundManager.get(), s.sound);
  EXPECT_EQ(analytics->events(), std::vector<std::string>{"LevelStarted_1"});
  EXPECT_DOUBLE_EQ(Time::timeScale(), 1.0);
  // The sky is one of the scene's materials.
  auto sky = engine::RenderSettings::Of(*rt.activeScene()).skybox;
  EXPECT_NE(std::find(s.skies.begin(), s.skies.end(), sky), s.skies.end());
  // The respawn marker starts at the level start.
  EXPECT_TRUE(Near(g->savedTransform->position(), {10.0f, 1.0f, 0.0f}));

  Frame();  // Start: the bike goes to the level start, the reset point to "StartPosition"
  EXPECT_TRUE(Near(s.bikes[1]->transform()->position(), {10.0f, 1.0f, 0.0f}));
  EXPECT_NEAR(s.bikes[1]->transform()->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_TRUE(Near(g->resetPosition, {1.0f, 0.5f, 2.0f}));
  EXPECT_EQ(g->levels[1].ObjectiveText, "Ride your bike and make it to the finish point!");
  EXPECT_EQ(g->coinsObj.coinText->text, "40");
  EXPECT_EQ(g->revival.coinCountText->text, "40");
  EXPECT_EQ(g->revival.coinlevelcomptext->text, "40");
}

// After the intro the start is a timed chain: loading screen up, down again within 0.3 s,
// objective dialog by about 0.55 s, then a wait until HideObjectiveDialog lets the level run. Each
// RunSeconds stops just past one link, so changing a delay can break the checks.
TEST_F(LevelStartTest, NormalStartShowsTheLoadingScreenThenTheObjectiveAndStartsTheClock) {
  Load(0);
  Frame();
  StartAfterIntro();
  Gameplay* g = s.gameplay;
  EXPECT_TRUE(Active(g->dialogs.loadingScreen));
  EXPECT_EQ(ads->requests(), std::vector<std::string>{"show big banner left"});
  // Only the first checkpoint stays, the others are hidden on the minimap too.
  for (size_t i = 0; i < s.checkpoints[0].size(); ++i) {
    EXPECT_EQ(Active(s.checkpoints[0][i]), i == 0) << i;
    EXPECT_EQ(s.checkpoints[0][i]->GetComponent<engine::MinimapMarker>()->isShown(), i == 0);
  }
  // StartAfterIntro raises the loading screen, but the minimap is switched by a per-frame rule, so
  // it takes one more frame to disappear.
  Frame();
  EXPECT_FALSE(Active(s.map));  // no minimap behind the loading screen

  RunSeconds(0.3);
  EXPECT_FALSE(Active(g->dialogs.loadingScreen));
  EXPECT_EQ(Requests("hide big banner"), 1);
  EXPECT_TRUE(Active(s.map));
  EXPECT_FALSE(Active(g->dialogs.levelObjective));
  EXPECT_EQ(s.timeText->text, "00:00");

  RunSeconds(0.25);
  EXPECT_TRUE(Active(g->dialogs.levelObjective));
  EXPECT_EQ(g->objectiveText->text, "Ride your bike and make it to the finish point!");
  EXPECT_FLOAT_EQ(Time::timeScale(), Gameplay::kDialogTimeScale);
  // The clock is running by the time the dialog opens and shows whole seconds rounded down: a
  // sliver under 180 s reads 02:59. One second after the dialog closes, just under 179 s reads
  // 02:58.
  EXPECT_EQ(s.timeText->text, "02:59");
  Frame();
  EXPECT_FALSE(Active(s.map));
  EXPECT_FALSE(Active(g->BikeButtons));
  EXPECT_FALSE(Active(g->StuntsButtons));

  RunSeconds(5.0);  // the level stands still behind the dialog
  EXPECT_EQ(s.timeText->text, "02:59");
  g->HideObjectiveDialog();
  EXPECT_FALSE(Active(g->dialogs.levelObjective));
  EXPECT_TRUE(g->startTimer);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  Frame();
  EXPECT_TRUE(Active(s.map));
  EXPECT_TRUE(Active(g->BikeButtons));
  EXPECT_TRUE(Active(g->StuntsButtons));
  RunSeconds(1.0);
  EXPECT_EQ(s.timeText->text, "02:58");
  // The camera moves in one second of game time after the loading screen began.
  EXPECT_FLOAT_EQ(s.follow->height, Gameplay::kFollowCameraHeight);
}

// A resume is decided at creation from the flag and the saved values, so these must be written
// before Load. It replaces the whole normal chain, and no StartAfterIntro call is needed.
TEST_F(LevelStartTest, ResumeFromACheckpointSkipsTheObjectiveAndTheClock) {
  options.cutscene = true;
  Gameplay::loadFromCheckpoint = true;
  SavedState::Write(SavedState::PosX, 5.0f);
  SavedState::Write(SavedState::PosY, 6.0f);
  SavedState::Write(SavedState::PosZ, 7.0f);
  // A snapshot saved with the pitch and roll the bike crossed the gate with: it starts level.
  SavedState::Write(SavedState::EulerX, 20.0f);
  SavedState::Write(SavedState::EulerY, 45.0f);
  SavedState::Write(SavedState::EulerZ, 170.0f);
  SavedState::Write(SavedState::CheckPointNumber, 1);
  Load(0);
  Gameplay* g = s.gameplay;
  EXPECT_EQ(g->currentCheckPoint, 1);
  EXPECT_TRUE(Active(g->dialogs.loadingScreen));
  // The intro cut-scene does not run: its controller and its buttons are switched off.
  EXPECT_FALSE(Active(s.cutscene->gameObject()));
  EXPECT_FALSE(Active(s.cutscene->cutsceneButton));
  // The saved number is a zero-based index into the checkpoints: with 1 saved, the first gate is
  // hidden and the second is shown.
  for (size_t i = 0; i < s.checkpoints[0].size(); ++i) {
    EXPECT_EQ(Active(s.checkpoints[0][i]), i == 1) << i;
    EXPECT_EQ(s.checkpoints[0][i]->GetComponent<engine::MinimapMarker>()->isShown(), i == 1);
  }
  Frame();
  EXPECT_TRUE(Near(s.bikes[0]->transform()->position(), {5.0f, 6.0f, 7.0f}));
  // Of the saved angles {20, 45, 170} only the heading survives, giving {0, 45, 0}.
  EXPECT_TRUE(Near(s.bikes[0]->transform()->eulerAngles(), {0.0f, 45.0f, 0.0f}));

  RunSeconds(3.0);
  EXPECT_FALSE(Active(g->dialogs.loadingScreen));
  EXPECT_FALSE(Active(g->dialogs.levelObjective));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  // Three seconds at full speed leave the countdown at 180 s and its text untouched: a resumed
  // attempt plays without the clock.
  EXPECT_EQ(s.timeText->text, "00:00");
  EXPECT_FLOAT_EQ(s.timer->remaningTime, 180.0f);
}

// A saved -2 has to become 0, as the number indexes the checkpoints. The frame at the end runs the
// completion check, which must not take the corrected number for a finished level.
TEST_F(LevelStartTest, ResumeWithANegativeSavedCheckpointStartsFromTheFirst) {
  Gameplay::loadFromCheckpoint = true;
  SavedState::Write(SavedState::CheckPointNumber, -2);
  Load(0);
  EXPECT_EQ(s.gameplay->currentCheckPoint, 0);
  EXPECT_TRUE(Active(s.checkpoints[0][0]));
  EXPECT_FALSE(Active(s.checkpoints[0][1]));
  Frame();
  EXPECT_FALSE(s.gameplay->levels[0].objectiveCompleted);
}

// With two regular levels, indices 0 and 1, the saved number 2 equals the level count and selects
// the free-coins level. It sets no time of its own, so levelTime keeps the earlier 75, and its
// objective dialog opens with an empty text.
TEST_F(LevelStartTest, FreeCoinsLevelShowsItsCoinsAndIsNeverEndedByACrash) {
  GameConstants::levelTime = 75.0f;  // left by the last regular level played
  Load(2);
  Gameplay* g = s.gameplay;
  EXPECT_FALSE(g->IsRegularLevel());
  EXPECT_TRUE(Active(g->coinsObj.CoinObject));
  EXPECT_FALSE(Active(g->CutSceneButton));
  EXPECT_FALSE(Active(s.map));
  EXPECT_FLOAT_EQ(GameConstants::levelTime, 75.0f);
  Frame();
  EXPECT_EQ(g->objectiveText->text, "");
  StartAfterIntro();
  RunSeconds(0.6);
  EXPECT_TRUE(Active(g->dialogs.levelObjective));
  g->HideObjectiveDialog();

  s.hub->crashed = true;
  RunSeconds(2.0);
  EXPECT_FALSE(g->levelHasFailed);
  EXPECT_FALSE(Active(g->dialogs.levelFailed));
  EXPECT_FALSE(log.Contains("level fail called"));
}

// The limit is strict: with two levels, number 2 still has a minimap and 3 does not. Creation
// leaves the map hidden for level 2, so frames must run first to let the per-frame rule switch it
// on.
TEST_F(LevelStartTest, MinimapHiddenOnlyForLevelNumbersPastTheLevelCount) {
  struct Case {
    int level;
    bool shownInPlay;
  };
  for (Case c : {Case{0, true}, Case{2, true}, Case{3, false}}) {
    Load(c.level);
    Frames(2);
    EXPECT_EQ(Active(s.map), c.shownInPlay) << c.level;
    s.gameplay->PauseButtonPressed();
    Frame();
    EXPECT_FALSE(Active(s.map)) << c.level;
  }
}

// The buttons need a time scale of at least 0.5; the minimap needs nearly full speed, with the cut
// between 0.95 and 0.99. In the slow-down of an ending, 0.75 is already too slow for the map,
// while the buttons are allowed until the scale reaches 0.25.
TEST_F(LevelStartTest, ButtonsAndMinimapFollowTheTimeScale) {
  struct Case {
    float scale;
    bool buttons;
    bool map;
  };
  Load(0);
  for (Case c : {Case{1.0f, true, true}, Case{0.99f, true, true}, Case{0.95f, true, false},
                 Case{0.5f, true, false}, Case{0.49f, false, false}, Case{0.0f, false, false}}) {
    Time::SetTimeScale(c.scale);
    Frame();
    EXPECT_EQ(Active(s.gameplay->BikeButtons), c.buttons) << c.scale;
    EXPECT_EQ(Active(s.gameplay->StuntsButtons), c.buttons) << c.scale;
    EXPECT_EQ(Active(s.map), c.map) << c.scale;
  }
}

// Level and bike fall back separately: {1, -1} keeps level 1 and takes bike 0. A level number that
// is too high is not listed, because the one equal to the level count selects the free-coins
// level.
TEST_F(LevelStartTest, SavedValuesOutOfRangeFallBackToTheFirstBikeAndLevel) {
  struct Case {
    int level;
    int vehicle;
    int playedLevel;
  };
  for (Case c : {Case{-3, 0, 0}, Case{0, 2, 0}, Case{1, -1, 1}, Case{-1, 7, 0}}) {
    // Cleared so that the exact list below holds this load's event alone, named after the level
    // really played and not after the saved number.
    analytics->Clear();
    Load(c.level, c.vehicle);
    EXPECT_EQ(s.gameplay->currentLevel, c.playedLevel) << c.level;
    EXPECT_TRUE(Active(s.gameplay->levels[c.playedLevel].levelObject));
    EXPECT_TRUE(Active(s.bikes[0])) << c.vehicle;
    EXPECT_FALSE(Active(s.bikes[1]));
    EXPECT_EQ(analytics->events(),
              std::vector<std::string>{"LevelStarted_" + std::to_string(c.playedLevel)});
    Frame();
  }
}

// The pick must respect the real length of the list: none gives a null skybox, and one or three
// give an entry that exists.
TEST_F(LevelStartTest, ShortOrEmptySkyListsPickOnlyWhatTheyHave) {
  for (int skies : {0, 1, 3}) {
    options.skies = skies;
    Load(0);
    auto sky = engine::RenderSettings::Of(*rt.activeScene()).skybox;
    if (skies == 0) {
      EXPECT_EQ(sky, nullptr);
    } else {
      EXPECT_NE(std::find(s.skies.begin(), s.skies.end(), sky), s.skies.end()) << skies;
    }
  }
}

// Unset references are reported by name while the scene loads, and the operations called
// afterwards have to cope with the missing objects. Three seconds after the failure take it past
// the point where its dialog would open.
TEST_F(LevelStartTest, SceneWithMissingReferencesNamesThemAndStillRuns) {
  // A bare controller: no levels, bikes, record, dialogs or widgets.
  rt.AddScene("Bare", [](engine::Scene& scene) {
    scene.CreateObject("Gameplay")->AddComponent<Gameplay>();
  });
  // Declared before the load, because the reports come during it. It hides the fixture's member of
  // the same name within this test.
  engine::LogCapture log;
  ASSERT_TRUE(rt.LoadSceneNow("Bare"));
  for (const char* field : {"levels", "Bikes", "dialogs.levelFailed",
                            "dialogs.levelSelection.levels", "revival.revivePanel", "BikeButtons"})
    EXPECT_TRUE(log.Contains(std::string("Gameplay: scene reference '") + field + "' is not set"))
        << field;
  Gameplay* g = rt.activeScene()->FindObjectOfType<Gameplay>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Bike, nullptr);
  g->HideAllCheckPoints();
  g->Accelerate(1.0f);
  g->Brake(true);
  g->SpeedBooster();
  g->DoABunnyHop();
  g->LevelFail(AttemptOutcome::Cause::Crashed);
  RunSeconds(3.0);
  EXPECT_TRUE(g->levelHasFailed);
}

}  // namespace
