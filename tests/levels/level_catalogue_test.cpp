#include "content/levels/level_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;
using content::LevelCatalogue;

const char* kFinish = R"([{"position": [0, 1, 40], "size": [8, 4, 1], "finish": true}])";

std::string Level(int number, const std::string& time = "60") {
  return R"({"level": )" + std::to_string(number) + R"(, "time": )" + time +
         R"(, "start": {"position": [0, 0.5, 0]}, "checkpoints": )" + kFinish + "}";
}

struct LevelCatalogueTest : ::testing::Test {
  void SetUp() override {
    folder =
        fs::temp_directory_path() /
        ("ramprider-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(folder / name) << text;
  }
  fs::path folder;
};

TEST_F(LevelCatalogueTest, LeavesOutAndLogsEveryFileThatCannotBeUsed) {
  Write("level_0.json", Level(0));
  Write("level_1.json", Level(1, "-5"));
  Write("level_2.json", Level(7));  // copied from another level and not renumbered
  Write("level_4.json", "{ not json");
  engine::LogCapture log;
  const LevelCatalogue catalogue = LevelCatalogue::LoadFolder(folder);
  EXPECT_EQ(catalogue.AvailableNumbers(), std::vector<int>{0});
  EXPECT_TRUE(catalogue.IsAvailable(0));
  for (int missingOrBad : {1, 2, 3, 4, 16}) EXPECT_FALSE(catalogue.IsAvailable(missingOrBad));
  ASSERT_EQ(catalogue.errors().size(), 3u);
  EXPECT_EQ(catalogue.errors()[0],
            "level_1.json: /time: the level time must be greater than 0 seconds");
  EXPECT_EQ(catalogue.errors()[1], "level_2.json: /level: says 7 but the file is for level 2");
  EXPECT_EQ(catalogue.errors()[2].rfind("level_4.json: not valid JSON", 0), 0u);
  EXPECT_TRUE(log.Contains("Level 1 is unavailable: level_1.json: /time"));
  EXPECT_TRUE(log.Contains("Level 4 is unavailable"));
}

TEST_F(LevelCatalogueTest, AMissingFolderGivesNoLevelsAndNoCrash) {
  const LevelCatalogue catalogue = LevelCatalogue::LoadFolder(folder / "nowhere");
  EXPECT_TRUE(catalogue.AvailableNumbers().empty());
  EXPECT_EQ(catalogue.Find(0), nullptr);
}

// The files the game ships must all load: a broken one would silently lock a level away.
TEST(ShippedLevels, EveryShippedFileLoads) {
  const LevelCatalogue catalogue = LevelCatalogue::LoadShipped();
  EXPECT_TRUE(catalogue.errors().empty()) << catalogue.errors().front();
  for (int number : {0, 8, 16}) EXPECT_TRUE(catalogue.IsAvailable(number)) << number;
}

}  // namespace
