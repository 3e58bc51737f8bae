// A level the player made, ridden in the real gameplay scene: built alone in the place of its
// number, ridden to the finish by the autoplay driver, its best time kept by its number, no
// shipped level unlocked and no coins paid for finishing, the outcome told to the session, and
// the end dialogs' way back leading where the ride was started from.
#include <gtest/gtest.h>

#include "content/editor/own_level_records.h"
#include "content/editor/player_level_session.h"
#include "content/editor/player_level_store.h"
#include "content/gameplay/player_level_ending.h"
#include "content/scenes/build_list.h"
#include "driver/autoplay_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_helpers.h"
#include "game/ads/services.h"
#include "game/level_play/gameplay.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"
#include "tests/editor/straight_road.h"

namespace {

using content::LevelData;
using content::PlayerLevelSession;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFinger = 3;

class PlayerLevelPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    PlayerLevelSession::End();
    engine::Log::SetConsoleEnabled(false);
    services = Services::InstallRecording();
    content::RegisterScenes(rt);
  }
  void TearDown() override {
    PlayerLevelSession::End();
    Services::Reset();
    engine::Log::SetConsoleEnabled(true);
  }

  engine::Scene& scene() { return *rt.activeScene(); }
  engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* o = scene().Find(path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  std::string LabelOf(const std::string& path) {
    engine::GameObject* o = scene().Find(path, true);
    engine::Text* text = o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->text : "";
  }
  void Seconds(double s) { rt.RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }
  Gameplay* gameplay() { return scene().FindObjectOfType<Gameplay>(); }

  // The gameplay scene of the session's level, as a player gets to the ride.
  void Open() {
    ASSERT_TRUE(rt.LoadSceneNow("GamePlay"));
    Seconds(0.5);
    // A maker's test ride starts without the flight; a ride from MY LEVELS shows it.
    const bool fromEditor = PlayerLevelSession::origin() == PlayerLevelSession::Origin::Editor;
    ASSERT_EQ(ButtonAt("Canvas/CutSceneButtons/Skip") == nullptr, fromEditor);
    if (!fromEditor) {
      ASSERT_TRUE(ButtonAt("Canvas/CutSceneButtons/Skip")->Click(kFinger));
    }
    Seconds(1.0);
    ASSERT_NE(ButtonAt("Canvas/Objective/Go"), nullptr);
    ASSERT_TRUE(ButtonAt("Canvas/Objective/Go")->Click(kFinger));
    rt.Frame(kFrame);
  }

  engine::Runtime rt;
  Services::Recording services{};
};

TEST_F(PlayerLevelPlayTest, AFinishKeepsItsTimeByNumberAndPaysOrUnlocksNothing) {
  const int number = LevelData::kFirstPlayerLevel + 4;
  ASSERT_TRUE(
      PlayerLevelSession::Begin(StraightRoad(number), PlayerLevelSession::Origin::MyLevels));
  SavedState::Write(SavedState::LevelSelected, 3);
  const int coins = SavedState::Read(SavedState::Coins);
  const int unlocked = SavedState::Read(SavedState::LevelsUnlocked);
  const int unlocked1 = SavedState::Read(SavedState::LevelsUnlocked1);
  Open();
  ASSERT_EQ(gameplay()->currentLevel, number);
  ASSERT_TRUE(gameplay()->IsRegularLevel());
  // Alone: no shipped level was built beside it.
  EXPECT_EQ(scene().Find("Level_3"), nullptr);
  EXPECT_NE(scene().Find("Level_" + std::to_string(number)), nullptr);
  scene().CreateObject("AutoplayDriver")->AddComponent<AutoplayDriver>();
  for (int f = 0; f < 60 * 60 && gameplay()->outcome.running(); ++f) rt.Frame(kFrame);
  ASSERT_EQ(gameplay()->outcome.state(), AttemptOutcome::State::Completed);
  Seconds(2.0);

  ASSERT_TRUE(engine::IsShown(scene().Find("Canvas/LevelComplete")));
  EXPECT_EQ(SavedState::Read(SavedState::Coins), coins);
  EXPECT_EQ(SavedState::Read(SavedState::LevelsUnlocked), unlocked);
  EXPECT_EQ(SavedState::Read(SavedState::LevelsUnlocked1), unlocked1);
  EXPECT_EQ(SavedState::Read(SavedState::LevelSelected), 3) << "the shipped choice is kept";
  const int best = SavedState::BestTime(number);
  EXPECT_GT(best, 0);
  ASSERT_TRUE(PlayerLevelSession::lastOutcome().has_value());
  EXPECT_TRUE(PlayerLevelSession::lastOutcome()->finished);
  EXPECT_EQ(PlayerLevelSession::lastOutcome()->centiseconds, best);

  EXPECT_EQ(ButtonAt("Canvas/LevelComplete/NextLevel"), nullptr);
  EXPECT_EQ(ButtonAt("Canvas/LevelComplete/DoubleCoins"), nullptr);
  EXPECT_EQ(LabelOf("Canvas/LevelComplete/Leave"), "MY LEVELS");

  // Its replay is watched on its own course, and goes back the same way.
  ASSERT_TRUE(ButtonAt("Canvas/LevelComplete/WatchReplay")->Click(kFinger));
  Seconds(0.5);
  ASSERT_EQ(scene().name(), "Replay");
  EXPECT_NE(scene().Find("Level_" + std::to_string(number)), nullptr);
  EXPECT_EQ(LabelOf("Canvas/Controls/Back"), "MY LEVELS");
  ASSERT_TRUE(ButtonAt("Canvas/Controls/Back")->Click(kFinger));
  Seconds(0.5);
  EXPECT_EQ(scene().name(), "MainMenu");
}

TEST_F(PlayerLevelPlayTest, AFailedTestRideIsToldToTheEditorAndLeadsBackToIt) {
  const int number = LevelData::kFirstPlayerLevel;
  ASSERT_TRUE(PlayerLevelSession::Begin(StraightRoad(number), PlayerLevelSession::Origin::Editor));
  Open();
  gameplay()->LevelFail(AttemptOutcome::Cause::Crashed);
  Seconds(2.0);
  ASSERT_TRUE(engine::IsShown(scene().Find("Canvas/LevelFailed")));
  ASSERT_TRUE(PlayerLevelSession::lastOutcome().has_value());
  EXPECT_FALSE(PlayerLevelSession::lastOutcome()->finished);
  EXPECT_EQ(SavedState::BestTime(number), 0);
  EXPECT_EQ(ButtonAt("Canvas/LevelFailed/Home"), nullptr);
  EXPECT_EQ(LabelOf("Canvas/LevelFailed/Leave"), "EDITOR");
  EXPECT_EQ(LabelOf("Canvas/Pause/Leave"), "EDITOR");
  EXPECT_EQ(scene().Find("Canvas/Pause/Home", true), nullptr);
  // A restart plays the same level again, the session kept.
  ASSERT_TRUE(ButtonAt("Canvas/LevelFailed/Restart")->Click(kFinger));
  Seconds(0.5);
  ASSERT_NE(gameplay(), nullptr);
  EXPECT_EQ(gameplay()->currentLevel, number);
}

// Only a whole ride to the finish of the course exactly as stored proves it can be finished: not
// a ride continued from a checkpoint, nor a test ride of edits not saved yet (a new name alone
// changes nothing of the ride).
TEST_F(PlayerLevelPlayTest, OnlyAFinishOfTheStoredCourseMakesItShareable) {
  content::PlayerLevelStore::ForgetInMemory();
  const int number = content::PlayerLevelStore::Add(StraightRoad(0), false);
  auto finish = [&](LevelData level) {
    ASSERT_TRUE(PlayerLevelSession::Begin(std::move(level), PlayerLevelSession::Origin::Editor));
    Open();
    gameplay()->outcome.Complete();
    Seconds(2.0);
    ASSERT_TRUE(PlayerLevelSession::lastOutcome().has_value());
    EXPECT_TRUE(PlayerLevelSession::lastOutcome()->finished);
  };
  // A ride continued from a checkpoint did not ride the whole course.
  Gameplay::loadFromCheckpoint = true;
  ASSERT_TRUE(PlayerLevelSession::Begin(*content::PlayerLevelStore::Load(number),
                                        PlayerLevelSession::Origin::Editor));
  ASSERT_TRUE(rt.LoadSceneNow("GamePlay"));
  Seconds(1.0);
  gameplay()->outcome.Complete();
  Seconds(2.0);
  ASSERT_TRUE(PlayerLevelSession::lastOutcome().has_value());
  EXPECT_FALSE(PlayerLevelSession::lastOutcome()->finished);
  EXPECT_FALSE(content::PlayerLevelStore::List().front().shareable);
  Gameplay::loadFromCheckpoint = false;

  LevelData edited = *content::PlayerLevelStore::Load(number);
  edited.pieces.back().size.x = 6.0f;
  finish(edited);
  EXPECT_FALSE(content::PlayerLevelStore::List().front().shareable);
  LevelData renamed = *content::PlayerLevelStore::Load(number);
  renamed.name = "Another name";
  finish(renamed);
  EXPECT_TRUE(content::PlayerLevelStore::List().front().shareable);
  content::PlayerLevelStore::ForgetInMemory();
}

// The best time under a number belongs to the course it was set on: a changed course starts its
// records afresh, a new name keeps them.
TEST_F(PlayerLevelPlayTest, AChangedCourseStartsItsRecordsAfresh) {
  const int number = LevelData::kFirstPlayerLevel + 2;
  auto finish = [&](const LevelData& level) {
    ASSERT_TRUE(PlayerLevelSession::Begin(level, PlayerLevelSession::Origin::MyLevels));
    Open();
    gameplay()->outcome.Complete();
    Seconds(2.0);
  };
  const LevelData first = StraightRoad(number);
  finish(first);
  const int best = SavedState::BestTime(number);
  ASSERT_GT(best, 0);
  LevelData renamed = first;
  renamed.name = "Renamed";
  ASSERT_TRUE(PlayerLevelSession::Begin(renamed, PlayerLevelSession::Origin::MyLevels));
  Open();
  EXPECT_EQ(SavedState::BestTime(number), best);
  EXPECT_EQ(content::OwnLevelRecords::BestTime(renamed), best);

  LevelData longer = first;
  longer.checkpoints.back().pose.position.z = 75.0f;
  EXPECT_EQ(content::OwnLevelRecords::BestTime(longer), 0) << "MY LEVELS shows no best for it";
  ASSERT_TRUE(PlayerLevelSession::Begin(longer, PlayerLevelSession::Origin::MyLevels));
  Open();
  EXPECT_EQ(SavedState::BestTime(number), 0);
  gameplay()->outcome.Complete();
  Seconds(2.0);
  EXPECT_GT(SavedState::BestTime(number), 0) << "the first finish of the new course is its best";
  EXPECT_EQ(content::OwnLevelRecords::BestTime(first), 0);
}

TEST(PlayerLevelSession, RefusesALevelNotNumberedAsAPlayers) {
  PlayerLevelSession::End();
  engine::Log::SetConsoleEnabled(false);
  engine::LogCapture log;
  for (int number : {0, LevelData::kFreeCoinsLevel, LevelData::kLastPlayerLevel + 1}) {
    LevelData level;
    level.number = number;
    EXPECT_FALSE(PlayerLevelSession::Begin(level, PlayerLevelSession::Origin::Editor)) << number;
    EXPECT_EQ(PlayerLevelSession::Current(), nullptr);
  }
  EXPECT_TRUE(log.Contains("not numbered as a player's level"));
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
