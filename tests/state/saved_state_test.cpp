// Saved-state keys, the counter, toggle and double-coins rules, and the constants table.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/runtime.h"
#include "game/process_state.h"
#include "game/state/control_hub.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"

namespace {

// Checks the saved values through both of their doors: a test writes a raw key with
// `engine::Prefs()` and reads it back through `SavedState`, which ties the key names to the rules
// applied to them. Each test gets its own `Runtime`, and with it preferences in which nothing has
// been stored yet. The values in `GameConstants` are static and outlive both scenes and runtimes,
// so `SetUp` resets them before each test.
struct SavedStateTest : ::testing::Test {
  void SetUp() override { ResetProcessState(); }
  engine::Runtime rt;
};

// Nothing has been written, so these are the values a missing key reads as. They are not all 0:
// one level is open in each list, and sound and music are on.
TEST_F(SavedStateTest, FirstLaunchDefaults) {
  EXPECT_EQ(SavedState::Read(SavedState::LevelSelected), 0);
  EXPECT_EQ(SavedState::Read(SavedState::VehicleSelected), 0);
  EXPECT_EQ(SavedState::Read(SavedState::Coins), 0);
  EXPECT_EQ(SavedState::Read(SavedState::LevelsUnlocked), 1);
  EXPECT_EQ(SavedState::Read(SavedState::LevelsUnlocked1), 1);
  EXPECT_EQ(SavedState::Read(SavedState::Sound), 1);
  EXPECT_EQ(SavedState::Read(SavedState::Music), 1);
  EXPECT_EQ(SavedState::Read(SavedState::SelectedCarNum), 1);
  EXPECT_EQ(SavedState::Read(SavedState::IsFirsttime), 0);
  EXPECT_FLOAT_EQ(SavedState::Read(SavedState::PosX), 0.0f);
}

// The first call finds no stored key and works from the default of 1. Any non-zero value counts as
// on, so 5 turns into 0, and the result is both stored and returned.
TEST_F(SavedStateTest, ToggleNegatesWhatIsStored) {
  EXPECT_EQ(SavedState::Toggle(SavedState::Music), 0);
  EXPECT_EQ(SavedState::Toggle(SavedState::Music), 1);
  engine::Prefs().SetInt("Sound", 5);
  EXPECT_EQ(SavedState::Toggle(SavedState::Sound), 0);
  EXPECT_EQ(SavedState::Read(SavedState::Sound), 0);
}

TEST_F(SavedStateTest, CountersAndDoubleCoinsSaturate) {
  struct Case {
    int32_t start;
    int32_t doubled;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // `kMax / 2 + 1` is 1073741824, the smallest value whose double, 2147483648, no longer fits; it
  // has to stop at `kMax` instead of wrapping to a negative number. Negative amounts are doubled
  // like others.
  for (Case c :
       {Case{40, 80}, Case{0, 0}, Case{kMax / 2 + 1, kMax}, Case{kMax, kMax}, Case{-10, -20}}) {
    engine::Prefs().SetInt("Coins", c.start);
    EXPECT_EQ(SavedState::DoubleCoins(), c.doubled) << c.start;
    EXPECT_EQ(SavedState::Read(SavedState::Coins), c.doubled);
  }
  engine::Prefs().SetInt("Coins", kMax - 50);
  EXPECT_EQ(SavedState::Add(SavedState::Coins, 100), kMax);
  // A counter never stored before starts from 0.
  EXPECT_EQ(SavedState::Add(SavedState::RateUsCounter, 1), 1);
}

TEST_F(SavedStateTest, ASavedBikeOutsideTheListRidesTheFirstBike) {
  struct Case {
    int32_t saved;
    int bikeCount;
    int index;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Valid indexes run from 0 to `bikeCount - 1`. Anything else gives 0 rather than the nearest
  // bike, so 4 of 4 becomes 0, not 3. An empty list gives 0 as well, so the result is no proof
  // that a bike exists.
  for (Case c : {Case{0, 4, 0}, Case{3, 4, 3}, Case{4, 4, 0}, Case{-1, 4, 0}, Case{kMax, 4, 0},
                 Case{2, 0, 0}}) {
    engine::Prefs().SetInt("VehicleSelected", c.saved);
    EXPECT_EQ(SavedState::SavedBikeIndex(c.bikeCount), c.index) << c.saved << " of " << c.bikeCount;
  }
}

TEST_F(SavedStateTest, ConstantsStartAtTheirInitialValuesAndReset) {
  EXPECT_EQ(GameConstants::MainMenuScene, "MainMenu");
  EXPECT_EQ(GameConstants::GamePlayScene, "GamePlay");
  EXPECT_EQ(GameConstants::MapTag, "MapCanvas");
  EXPECT_EQ(GameConstants::PlayerTag, "Bike");
  EXPECT_EQ(GameConstants::UserHasRatedBefore, "UserRated");
  EXPECT_EQ(GameConstants::RollingIn, "LevelCardRollingIn");
  EXPECT_EQ(GameConstants::CheckpointCounter, "CheckPointNumber");
  EXPECT_EQ(GameConstants::PX, "PosX");
  EXPECT_EQ(GameConstants::EZ, "EulerZ");
  EXPECT_EQ(GameConstants::NumberOfLevels, 10);
  EXPECT_EQ(GameConstants::playedLevelsCounter, 0);
  EXPECT_FLOAT_EQ(GameConstants::levelTime, 180.0f);
  EXPECT_FALSE(GameConstants::sceneTransition);
  // Both are moved off their launch values first, as otherwise the reset could do nothing and
  // still pass.
  GameConstants::levelTime = 90.5f;
  GameConstants::NumberOfLevels = 8;
  ResetProcessState();
  EXPECT_FLOAT_EQ(GameConstants::levelTime, 180.0f);
  EXPECT_EQ(GameConstants::NumberOfLevels, 10) << "back to its launch value, not the menu's count";
}

TEST_F(SavedStateTest, ControlHubStartsAtZeroWithEachSceneAndStaticsSurviveTheLoad) {
  rt.AddScene("GamePlay", [](engine::Scene& s) {
    s.CreateObject(controlHub::kObjectName)->AddComponent<controlHub>();
  });
  rt.LoadSceneNow(0);
  auto* hub = engine::FindObjectOfType<controlHub>();
  ASSERT_NE(hub, nullptr);
  // Values unlike the initial ones, so that a hub carried over from the old scene would be
  // noticed.
  hub->crashed = true;
  hub->Vertical = 0.5f;
  GameConstants::levelTime = 42.0f;
  engine::SceneManager::LoadScene("GamePlay");
  // `LoadScene` only asks for the change; this frame carries it out. The hub is looked up again
  // afterwards because the old pointer belongs to the scene that was replaced.
  rt.Frame(1.0 / 60);
  hub = engine::FindObjectOfType<controlHub>();
  EXPECT_FALSE(hub->crashed);
  EXPECT_FLOAT_EQ(hub->Vertical, 0.0f);
  EXPECT_FLOAT_EQ(GameConstants::levelTime, 42.0f);
  EXPECT_EQ(hub->gameObject()->name(), "gameScenario");
}

}  // namespace
