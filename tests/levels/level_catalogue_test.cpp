/*
 * Checks how a folder of level files becomes a catalogue in which one bad file costs only its own
 * level. Most tests write small files into a temporary folder, load it with LoadFolder() and
 * compare the available numbers with the errors. An error starts with the file name, and the log
 * repeats it after the level number. The last test loads the shipped files instead and expects no
 * errors.
 */
#include "content/levels/level_catalogue.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "content/levels/level_parser.h"
#include "engine/core/log.h"
#include "tests/core/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using content::LevelCatalogue;
using content::LevelParser;

// The shortest valid course: a single checkpoint that is also the finish.
const char* kFinish = R"([{"position": [0, 1, 40], "size": [8, 4, 1], "finish": true}])";

// The time is passed as text and pasted in unquoted, so a case can supply a value such as -5.
std::string Level(int number, const std::string& time = "60") {
  return R"({"level": )" + std::to_string(number) + R"(, "time": )" + time +
         R"(, "start": {"position": [0, 0.5, 0]}, "checkpoints": )" + kFinish + "}";
}

// The folder name includes the test's name, so tests do not share files. It is cleared before use
// as well as after, in case an earlier run ended without reaching TearDown().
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
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // a catalogue reads it.
    std::ofstream(folder / name) << text;
  }
  fs::path folder;
};

// Every kind of file that cannot be a level, in the place of one: each level is left out with
// one line saying which file and what is wrong, and none holds up the others.
TEST_F(LevelCatalogueTest, LeavesOutAndLogsEveryLevelThatCannotBeUsed) {
  Write("level_0.json", Level(0));
  Write("level_1.json", Level(1, "-5"));
  Write("level_2.json", Level(7));  // copied from another level and not renumbered
  Write("level_4.json", "{\n  \"level\": 4,\n  not json");
  ASSERT_EQ(::mkfifo((folder / "level_5.json").c_str(), 0644), 0);
  fs::create_directory(folder / "level_6.json");
  Write("level_7.json", Level(7));
  // Grows the file to 16777217 bytes, one past the limit, without having to write that much text.
  fs::resize_file(folder / "level_7.json", LevelParser::kMaxFileBytes + 1);
  std::string wrongFinish = Level(8);
  wrongFinish.replace(wrongFinish.find("true"), 4, "\"yes\"");
  Write("level_8.json", wrongFinish);
  const struct {
    int number;
    const char* message;  // the start of its error
  } rows[] = {
      {1, "level_1.json: /time: the level time must be greater than 0 seconds"},
      {2, "level_2.json: /level: says 7 but the file is for level 2"},
      {3, "level_3.json is missing"},
      {4, "level_4.json: not valid JSON at line 3, column 4: syntax error"},
      {5, "level_5.json is a FIFO, not a regular file"},
      {6, "level_6.json is a folder, not a regular file"},
      {7, "level_7.json is larger than 16777216 bytes"},
      {8, "level_8.json: /checkpoints/0/finish: expected true or false"},
      {16, "level_16.json is missing"},
  };
  ::alarm(60);  // a catalogue that opens the FIFO would wait here for ever
  // Must exist before the load, since the messages are logged while the folder is read.
  engine::LogCapture log;
  const LevelCatalogue catalogue = LevelCatalogue::LoadFolder(folder);
  ::alarm(0);
  EXPECT_EQ(catalogue.AvailableNumbers(), std::vector<int>{0});
  // Levels run from 0 to 16, which makes 17, and only level 0 is usable. Numbers 9 to 15 are
  // missing like 3 and 16, so they have no row of their own.
  EXPECT_EQ(catalogue.errors().size(), 16u);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    EXPECT_FALSE(catalogue.IsAvailable(row.number));
    const auto& errors = catalogue.errors();
    // rfind() at position 0 is a starts-with test, which leaves room for further detail after the
    // expected text.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const std::string& e) { return e.rfind(row.message, 0) == 0; }));
    EXPECT_TRUE(
        log.Contains("Level " + std::to_string(row.number) + " is unavailable: " + row.message));
  }
}

TEST_F(LevelCatalogueTest, AnUnreadableFileIsNamedAsSuch) {
  Write("level_0.json", Level(0));
  fs::permissions(folder / "level_0.json", fs::perms::none);
  // Permission bits do not stop root from reading, so the load runs as an ordinary user. The
  // lambda returns its verdict for the expectation outside to check.
  EXPECT_TRUE(testing_files::AsUnprivilegedUser([&] {
    const LevelCatalogue catalogue = LevelCatalogue::LoadFolder(folder);
    return !catalogue.IsAvailable(0) &&
           catalogue.errors().at(0) == "level_0.json cannot be read: Permission denied";
  }));
}

TEST_F(LevelCatalogueTest, AMissingFolderGivesNoLevelsAndNoCrash) {
  const LevelCatalogue catalogue = LevelCatalogue::LoadFolder(folder / "nowhere");
  EXPECT_TRUE(catalogue.AvailableNumbers().empty());
  EXPECT_EQ(catalogue.Find(0), nullptr);
}

// The files the game ships must all load: a broken one would silently lock a level away.
TEST(ShippedLevels, EveryShippedFileLoads) {
  const LevelCatalogue catalogue = LevelCatalogue::LoadShipped();
  // front() is evaluated only when the expectation fails, and then the list has an entry.
  EXPECT_TRUE(catalogue.errors().empty()) << catalogue.errors().front();
  for (int number : {0, 8, 16}) EXPECT_TRUE(catalogue.IsAvailable(number)) << number;
}

}  // namespace
