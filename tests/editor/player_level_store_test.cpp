#include "content/editor/player_level_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "content/editor/level_code.h"
#include "content/levels/level_catalogue.h"
#include "content/levels/level_parser.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"

namespace {

namespace fs = std::filesystem;
using content::LevelCode;
using content::LevelData;
using content::PlayerLevelStore;

// A small playable level: a deck with a finish over its far end.
LevelData Course(const std::string& name = "") {
  LevelData level;
  level.number = 3;
  level.name = name;
  level.time = 30.0f;
  level.start.position = {0.0f, 1.0f, 0.0f};
  LevelData::Piece deck;
  deck.pose.position = {0.0f, 0.0f, 20.0f};
  deck.size = {6.0f, 1.0f, 44.0f};
  deck.surface = "Road";
  level.pieces.push_back(deck);
  level.checkpoints.push_back({{{0.0f, 2.0f, 38.0f}, {}}, {6.0f, 4.0f, 1.0f}});
  return level;
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The store on a data folder of its own, held by this test's game.
class StoreInFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Apart for each test and each run, as the suite runs tests side by side.
    dir_ = fs::temp_directory_path() /
           ("player_level_store_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::Paths::SetDataDir(dir_);
    runtime_ =
        std::make_unique<engine::Runtime>(engine::Preferences::OpenFile(dir_ / "preferences.json"));
    PlayerLevelStore::ForgetInMemory();
  }
  void TearDown() override {
    PlayerLevelStore::SetAfterWrite({});
    runtime_.reset();
    engine::Paths::SetDataDir({});
    fs::remove_all(dir_);
  }
  fs::path Levels() const { return dir_ / "levels"; }

  fs::path dir_;
  std::unique_ptr<engine::Runtime> runtime_;
};

// The same steps kept in memory (no data folder) and in a folder.
void EditLikeAPlayer() {
  const int first = PlayerLevelStore::Add(Course("RIVER RUN"), false);
  const int second = PlayerLevelStore::Add(Course(), false);
  ASSERT_EQ(first, LevelData::kFirstPlayerLevel);
  ASSERT_EQ(second, first + 1);
  EXPECT_EQ(PlayerLevelStore::Load(second)->name, "MY LEVEL 2");  // one is given

  EXPECT_TRUE(PlayerLevelStore::MarkShareable(first));
  EXPECT_FALSE(PlayerLevelStore::MarkShareable(first + 50));
  EXPECT_TRUE(PlayerLevelStore::Rename(first, "RIVER RUN 2"));
  for (const std::string& bad : {std::string(), std::string(33, 'x'), std::string("tab\there")})
    EXPECT_FALSE(PlayerLevelStore::Rename(first, bad)) << bad;
  // A new name keeps the maker's finish; a moved piece takes it away.
  EXPECT_TRUE(PlayerLevelStore::List().at(0).shareable);
  LevelData moved = *PlayerLevelStore::Load(first);
  moved.pieces[0].pose.position.x += 1.0f;
  EXPECT_TRUE(PlayerLevelStore::Save(moved));
  EXPECT_FALSE(PlayerLevelStore::List().at(0).shareable);
  EXPECT_EQ(PlayerLevelStore::Load(first)->pieces[0].pose.position.x, 1.0f);
  // Save replaces; it does not make a level that is not there.
  LevelData stray = moved;
  stray.number = 150;
  EXPECT_FALSE(PlayerLevelStore::Save(stray));

  const int copy = PlayerLevelStore::Duplicate(first);
  EXPECT_EQ(copy, first + 2);
  EXPECT_EQ(PlayerLevelStore::Load(copy)->name, "RIVER RUN 2 COPY");
  EXPECT_EQ(PlayerLevelStore::Load(copy)->pieces, moved.pieces);

  // Deleted levels keep their numbers, so a new level never takes over a deleted one's best
  // time or ghost, and undo brings back the last deleted first.
  EXPECT_TRUE(PlayerLevelStore::Delete(first));
  EXPECT_TRUE(PlayerLevelStore::Delete(copy));
  EXPECT_FALSE(PlayerLevelStore::Delete(copy));
  EXPECT_FALSE(PlayerLevelStore::Load(first));
  EXPECT_EQ(PlayerLevelStore::Add(Course(), false), copy + 1);
  EXPECT_TRUE(PlayerLevelStore::UndoDelete());
  EXPECT_EQ(PlayerLevelStore::Load(copy)->name, "RIVER RUN 2 COPY");
  EXPECT_TRUE(PlayerLevelStore::UndoDelete());
  EXPECT_EQ(PlayerLevelStore::Load(first)->name, "RIVER RUN 2");
  EXPECT_FALSE(PlayerLevelStore::UndoDelete());

  std::vector<int> numbers;
  for (const auto& entry : PlayerLevelStore::List()) numbers.push_back(entry.number);
  EXPECT_EQ(numbers, (std::vector<int>{first, second, copy, copy + 1}));
}

TEST(PlayerLevelStore, KeepsLevelsInMemoryWithoutADataFolder) {
  engine::Paths::SetDataDir({});
  PlayerLevelStore::ForgetInMemory();
  EditLikeAPlayer();
  PlayerLevelStore::ForgetInMemory();
  EXPECT_TRUE(PlayerLevelStore::List().empty());
}

TEST_F(StoreInFolder, KeepsLevelFilesTheParserReadsAndDeletedOnesAside) {
  int writes = 0;
  PlayerLevelStore::SetAfterWrite([&] { ++writes; });
  EditLikeAPlayer();
  EXPECT_GT(writes, 5);
  const content::LevelParseResult file =
      content::LevelParser::ParseFile(Levels() / "level_100.json");
  ASSERT_TRUE(file.ok()) << file.error;
  EXPECT_EQ(file.level->name, "RIVER RUN 2");
  // Deleted again, the level's file waits in the deleted folder rather than going.
  ASSERT_TRUE(PlayerLevelStore::Delete(102));
  EXPECT_FALSE(fs::exists(Levels() / "level_102.json"));
  EXPECT_TRUE(content::LevelParser::ParseFile(Levels() / "deleted" / "level_102.json").ok());
}

TEST_F(StoreInFolder, LeavesOutBrokenFilesNamingTheFileAndTheField) {
  ASSERT_EQ(PlayerLevelStore::Add(Course("GOOD"), true), 100);
  const std::string good = Slurp(Levels() / "level_100.json");
  std::ofstream(Levels() / "level_101.json") << "{\"level\": 101, \"time\": -4}";
  std::string other = good;
  other.replace(other.find("100"), 3, "107");
  std::ofstream(Levels() / "level_102.json") << other;
  std::ofstream(Levels() / "level_0103.json") << good;  // not a name the store gives
  std::ofstream(Levels() / "notes.txt") << "mine";
  engine::LogCapture log;
  const auto entries = PlayerLevelStore::List();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "GOOD");
  EXPECT_TRUE(entries[0].shareable);
  EXPECT_TRUE(log.Contains("levels/level_101.json: /: missing \"start\""));
  EXPECT_TRUE(log.Contains("levels/level_102.json: /level: holds level 107, not 102"));
  // A broken file keeps its number: a new level does not overwrite it.
  EXPECT_EQ(PlayerLevelStore::Add(Course(), false), 103);
  EXPECT_EQ(Slurp(Levels() / "level_101.json"), "{\"level\": 101, \"time\": -4}");
}

TEST_F(StoreInFolder, WritesNothingWhileAnotherCopyHoldsTheFolder) {
  ASSERT_EQ(PlayerLevelStore::Add(Course("MINE"), false), 100);
  // A second copy of the game on the same folder reads the levels but saves none.
  engine::Runtime second(engine::Preferences::OpenFile(dir_ / "preferences.json"));
  ASSERT_FALSE(engine::Prefs().notSaving().empty());
  EXPECT_EQ(PlayerLevelStore::List().size(), 1u);
  EXPECT_EQ(PlayerLevelStore::Add(Course(), false), -1);
  EXPECT_FALSE(PlayerLevelStore::Rename(100, "THEIRS"));
  EXPECT_FALSE(PlayerLevelStore::Delete(100));
  EXPECT_FALSE(PlayerLevelStore::MarkShareable(100));
  std::string error;
  EXPECT_EQ(PlayerLevelStore::Import(LevelCode::Encode(Course()), error), -1);
  EXPECT_NE(error.find("The level could not be saved: "), std::string::npos) << error;
  EXPECT_EQ(PlayerLevelStore::List().size(), 1u);
  EXPECT_EQ(PlayerLevelStore::Load(100)->name, "MINE");
}

TEST_F(StoreInFolder, ImportsOnlyPlayableLevelsFromCodesAndLinks) {
  LevelData noFinish = Course();
  noFinish.checkpoints.clear();
  const LevelData arena = *content::LevelCatalogue::LoadShipped().Find(16);
  const std::string code = LevelCode::Encode(Course("SENT TO ME"));
  LevelData longer = Course("SENT TO ME");
  longer.pieces[0].size.z += 10.0f;
  const std::string other = LevelCode::Encode(longer);
  const struct {
    const char* name;
    std::string input;
    int number;
    std::string error;
  } cases[] = {
      {"a code", code, 100, ""},
      {"a code pasted with spaces", "  " + code + "\n", 100, ""},
      {"a link to another level", LevelCode::Link("https://example.org/", other), 101, ""},
      {"a link without a level", "https://example.org/play/#x=1", -1,
       "This link holds no level (it has no \"#level=\" part)."},
      {"a damaged code", code.substr(0, code.size() - 4), -1,
       "This level code is damaged (checksum mismatch)."},
      {"a level without a finish", LevelCode::Encode(noFinish), -1,
       "This level cannot be played (/: missing \"checkpoints\")."},
      {"the free-coins arena", LevelCode::Encode(arena), -1,
       "This level cannot be played (/time: the level time must be greater than 0 seconds)."},
  };
  for (const auto& c : cases) {
    std::string error = "left over";
    EXPECT_EQ(PlayerLevelStore::Import(c.input, error), c.number) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
  // The same level twice is one level; its maker finished it before it could be shared.
  const auto entries = PlayerLevelStore::List();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "SENT TO ME");
  EXPECT_TRUE(entries[0].shareable);
  std::string error;
  bool already = false;
  EXPECT_EQ(
      PlayerLevelStore::Import(LevelCode::Link("https://example.org/", code), error, &already),
      100);
  EXPECT_TRUE(already);
  EXPECT_EQ(PlayerLevelStore::Load(101)->pieces[0].size.z, 54.0f);
}

TEST_F(StoreInFolder, ImportsEveryShippedCourseAndRefusesOneCutInTwo) {
  const content::LevelCatalogue shipped = content::LevelCatalogue::LoadShipped();
  for (int n = 0; n < LevelData::kRegularLevelCount; ++n) {
    std::string error;
    EXPECT_EQ(PlayerLevelStore::Import(LevelCode::Encode(*shipped.Find(n)), error),
              LevelData::kFirstPlayerLevel + n)
        << "level " << n << ": " << error;
  }
  // The finish far past the end of the course: it loads, but no one can ride to it.
  LevelData gap = Course("TOO FAR");
  gap.checkpoints[0].pose.position.z += 200.0f;
  std::string error;
  EXPECT_EQ(PlayerLevelStore::Import(LevelCode::Encode(gap), error), -1);
  EXPECT_EQ(error.rfind("This level cannot be played: the finish ", 0), 0u) << error;
}

}  // namespace
