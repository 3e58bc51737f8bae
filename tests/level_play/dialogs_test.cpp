// The pause menu, the settings switches and the in-level level selection.
#include "engine/anim/tween_position.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ads/recording_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/level_play/gameplay.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"
#include "tests/level_play/gameplay_fixture.h"

using engine::Time;

namespace {

using DialogsTest = GameplayFixture;

// These tests call the handlers behind the dialogs' buttons directly and check what each leaves
// behind: visible objects, the time scale, stored preferences and advertising requests.
// Preferences and options are set before Load, so that the scene starts from them. Many effects
// show as soon as the handler returns, but the riding buttons, the sliding grid and a scene change
// need frames to run first. After a scene change the new objects must be read through `s`, not
// through pointers taken earlier.
TEST_F(DialogsTest, PausingTwiceRequestsTwiceAndResumeRestoresPlay) {
  Load(1);
  Frame();
  Gameplay* g = s.gameplay;
  // Drops the requests made while loading, so that the list below can be compared whole and in
  // order.
  ads->Clear();
  g->PauseButtonPressed();
  EXPECT_TRUE(Active(g->dialogs.PauseMenu));
  EXPECT_FALSE(Active(g->BikeButtons));
  EXPECT_FALSE(Active(g->StuntsButtons));
  EXPECT_FLOAT_EQ(Time::timeScale(), Gameplay::kDialogTimeScale);
  EXPECT_EQ(ads->requests(), (std::vector<std::string>{"show interstitial 3", "hide banner",
                                                       "show big banner right"}));
  // Pausing is not ignored when already paused: the event and the interstitial are both counted
  // again.
  g->PauseButtonPressed();
  EXPECT_EQ(Events("LevelPaused_1"), 2);
  EXPECT_EQ(Requests("show interstitial 3"), 2);
  // Frames run behind the menu must not bring the buttons back.
  Frames(3);
  EXPECT_FALSE(Active(g->BikeButtons));

  ads->Clear();
  g->ResumeButtonPressed();
  EXPECT_FALSE(Active(g->dialogs.PauseMenu));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(ads->requests(), (std::vector<std::string>{"hide big banner", "show banner"}));
  // The menu and the time scale change within the call; the buttons are checked after a frame.
  Frame();
  EXPECT_TRUE(Active(g->BikeButtons));
  EXPECT_TRUE(Active(g->StuntsButtons));
}

TEST_F(DialogsTest, SettingsSwitchesShowAndToggleTheStoredValues) {
  SavedState::Write(SavedState::Music, 5);  // not a value the game writes
  Load(0);
  Gameplay::Dialogs::SettingsClass& settings = s.gameplay->dialogs.settings;
  s.gameplay->SettingsClicked();
  EXPECT_TRUE(Active(settings.Settings));
  // A stored 5 shows as off, because it is not the on value 1. The first toggle then turns it into
  // 0 and the second into 1.
  EXPECT_EQ(settings.musicImage->sprite, settings.OFF);
  EXPECT_EQ(settings.soundImage->sprite, settings.ON);
  // Unlike pausing, opening the settings does not slow the game.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

  s.gameplay->toggleMusic();
  EXPECT_EQ(SavedState::Read(SavedState::Music), 0);
  EXPECT_EQ(settings.musicImage->sprite, settings.OFF);
  s.gameplay->toggleMusic();
  EXPECT_EQ(SavedState::Read(SavedState::Music), 1);
  EXPECT_EQ(settings.musicImage->sprite, settings.ON);
  s.gameplay->toggleSound();
  EXPECT_EQ(SavedState::Read(SavedState::Sound), 0);
  EXPECT_EQ(settings.soundImage->sprite, settings.OFF);

  s.gameplay->HideSettings();
  EXPECT_FALSE(Active(settings.Settings));
}

TEST_F(DialogsTest, LevelSelectionLocksWhatIsNotUnlockedAndLoadsTheChosenLevel) {
  SavedState::Write(SavedState::LevelsUnlocked, 3);
  // A nonzero start, so that the reset to 0 on opening the selection can be seen.
  GameConstants::playedLevelsCounter = 5;
  Load(0);
  Gameplay* g = s.gameplay;
  Gameplay::Dialogs::LevelSelection& selection = g->dialogs.levelSelection;
  ASSERT_EQ(selection.allLevels, s.grid);
  // The button of the page being shown is disabled; the selection starts on the easy one.
  EXPECT_FALSE(selection.easyLevels->interactable);
  EXPECT_TRUE(selection.mediumLevels->interactable);
  EXPECT_TRUE(selection.impossibleLevels->interactable);

  Time::SetTimeScale(Gameplay::kDialogTimeScale);  // behind the level-complete dialog
  g->NextLevelClicked();
  for (int i = 0; i < static_cast<int>(s.grid.size()); ++i) {
    // The lock is the second child of a grid entry, so the order of children matters.
    engine::GameObject* lock = s.grid[i]->transform()->GetChild(1)->gameObject();
    // With three levels unlocked, entries 0 to 2 are open and the lock begins at index 3.
    EXPECT_EQ(Active(lock), i >= 3) << i;
    EXPECT_EQ(s.grid[i]->GetComponent<engine::Button>()->interactable, i < 3) << i;
  }
  EXPECT_TRUE(Active(selection.levelSelectionObj));
  EXPECT_EQ(GameConstants::playedLevelsCounter, 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  // The grid slides in from the right in a quarter of a second.
  EXPECT_FLOAT_EQ(selection.levels->transform()->localPosition().x, 900.0f);
  // The slide takes 0.25 s, and the scale of 1 restored above lets it finish within this wait.
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(selection.levels->transform()->localPosition().x, 0.0f);

  g->BackToLevelComplete();
  EXPECT_FALSE(Active(selection.levelSelectionObj));
  g->NextLevelClicked();
  // Set on purpose: choosing a level must clear it, or the new level would start from an old
  // checkpoint.
  Gameplay::loadFromCheckpoint = true;
  g->LevelSelected(2);
  EXPECT_EQ(SavedState::Read(SavedState::LevelSelected), 2);
  EXPECT_TRUE(Active(g->dialogs.loadingScreen));
  EXPECT_FALSE(Gameplay::loadFromCheckpoint);
  // The chosen level is loaded during this frame, which leaves `g` pointing into the replaced
  // scene.
  Frame();
  EXPECT_EQ(SceneName(), "GamePlay");
  EXPECT_EQ(s.gameplay->currentLevel, 2);
}

TEST_F(DialogsTest, DifficultyPagesShowTenEntriesEachAndLeaveEntriesPastFortyAlone) {
  options.gridEntries = 45;
  Load(0);
  Gameplay* g = s.gameplay;
  Gameplay::Dialogs::LevelSelection& selection = g->dialogs.levelSelection;
  // Hidden beforehand to show that entries from 40 on are neither hidden nor shown by a page
  // change.
  s.grid[42]->SetActive(false);
  g->LevelDifficultyButtonPressed(2);
  for (int i = 0; i < 45; ++i) {
    // Page 2 covers 2 * 10 = 20 up to 29. Entries 40 to 44 keep their state, so 42 stays hidden
    // and the others visible.
    const bool expected = (i >= 20 && i <= 29) || (i >= 40 && i != 42);
    EXPECT_EQ(s.grid[i]->activeSelf(), expected) << i;
  }
  EXPECT_TRUE(selection.easyLevels->interactable);
  EXPECT_TRUE(selection.mediumLevels->interactable);
  EXPECT_FALSE(selection.hardLevels->interactable);
  EXPECT_TRUE(selection.impossibleLevels->interactable);

  // Just outside the pages 0 to 3 on either side: the call must leave both the entries and the
  // buttons of page 2 as they are.
  for (int invalid : {-1, 4}) {
    g->LevelDifficultyButtonPressed(invalid);
    EXPECT_TRUE(s.grid[25]->activeSelf()) << invalid;
    EXPECT_FALSE(s.grid[5]->activeSelf()) << invalid;
    EXPECT_FALSE(selection.hardLevels->interactable) << invalid;
  }
  g->LevelDifficultyButtonPressed(0);
  EXPECT_TRUE(s.grid[5]->activeSelf());
  EXPECT_FALSE(s.grid[25]->activeSelf());
  EXPECT_FALSE(selection.easyLevels->interactable);
  EXPECT_TRUE(selection.hardLevels->interactable);
}

}  // namespace
