// The windowed game's log file: one run per file with the run before kept beside it, lines as
// the terminal would show them, and a size cap that ends the file with a note.
#include "engine/core/log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogFileTest, KeepsTheRunBeforeBesideItAndStopsAtItsSizeCap) {
  const fs::path dir = fs::temp_directory_path() / ("ramprider-log-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path path = dir / "game.log";
  std::ofstream(path) << "the run before\n";
  engine::Log::SetConsoleEnabled(false);
  {
    std::string problem;
    auto file = engine::LogFile::Open(path, &problem);
    ASSERT_NE(file, nullptr) << problem;
    engine::Log::Info("first");
    engine::Log::Warning("careful");
    const std::string filler(60, 'x');
    for (int i = 0; i < 30000; ++i) engine::Log::Info(filler);
  }
  engine::Log::Info("after the file closed");
  engine::Log::SetConsoleEnabled(true);

  EXPECT_EQ(Read(fs::path(path) += ".1"), "the run before\n");
  const std::string text = Read(path);
  EXPECT_EQ(text.rfind("first\nwarning: careful\n", 0), 0u);
  EXPECT_LE(fs::file_size(path), engine::LogFile::kMaxBytes + 100);
  EXPECT_NE(text.find("size limit"), std::string::npos);
  EXPECT_EQ(text.find("after the file closed"), std::string::npos);

  std::string problem;
  EXPECT_EQ(engine::LogFile::Open(dir / "missing" / "game.log", &problem), nullptr);
  EXPECT_NE(problem.find("missing/game.log"), std::string::npos) << problem;
  fs::remove_all(dir);
}

// Whatever is in the log's place that is not a regular file is left as it is, and the game
// starts at once with its log on the terminal: a FIFO would wait for a reader for ever (here
// also when the run before cannot be moved aside), a link would write wherever it points.
TEST(LogFileTest, AnythingButARegularFileInItsPlaceIsLeftAlone) {
  const fs::path dir =
      fs::temp_directory_path() / ("ramprider-log-odd-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "elsewhere");
  const fs::path path = dir / "ramprider.log";
  const fs::path target = dir / "elsewhere" / "target.txt";
  struct Case {
    const char* what;
    std::function<void()> plant;
    const char* named;
  };
  const Case cases[] = {
      {"a FIFO whose run before cannot be moved aside",
       [&] {
         ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         fs::create_directories(dir / "ramprider.log.1" / "full");
       },
       "is a FIFO"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "is a FIFO"},
      {"a link that points nowhere", [&] { fs::create_symlink(target, path); },
       "is a symbolic link"},
      {"a link to a file",
       [&] {
         std::ofstream(target) << "the player's own file\n";
         fs::create_symlink(target, path);
       },
       "is a symbolic link"},
      {"a folder", [&] { fs::create_directories(path / "inside"); }, "is a folder"},
  };
  engine::Log::SetConsoleEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& p : {path, fs::path(path) += ".1", target}) fs::remove_all(p);
    c.plant();
    const fs::file_status before = fs::symlink_status(path);
    // Should the open wait on a FIFO, the test ends here rather than hang.
    ::alarm(10);
    std::string problem;
    std::unique_ptr<engine::LogFile> file = engine::LogFile::Open(path, &problem);
    ::alarm(0);
    EXPECT_EQ(file, nullptr);
    EXPECT_NE(problem.find("ramprider.log " + std::string(c.named)), std::string::npos) << problem;
    engine::Log::Info("a line with nowhere to go");
    EXPECT_EQ(fs::symlink_status(path).type(), before.type());
    if (std::string(c.what) == "a link to a file") {
      EXPECT_EQ(Read(target), "the player's own file\n");
    } else {
      EXPECT_FALSE(fs::exists(target));
    }
  }
  engine::Log::SetConsoleEnabled(true);
  fs::remove_all(dir);
}

// A huge line (a whole level file quoted in an error) is cut short, and the lines after it
// still have the log's room.
TEST(LogFileTest, OneLongLineIsCutShortAndTheLogGoesOn) {
  const fs::path dir =
      fs::temp_directory_path() / ("ramprider-log-long-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path path = dir / "ramprider.log";
  engine::Log::SetConsoleEnabled(false);
  {
    std::string problem;
    auto file = engine::LogFile::Open(path, &problem);
    ASSERT_NE(file, nullptr) << problem;
    engine::Log::Error("level_3.json: " + std::string(1500000, 'x'));
    engine::Log::Info("the line after");
  }
  engine::Log::SetConsoleEnabled(true);
  const std::string text = Read(path);
  EXPECT_EQ(text.rfind("error: level_3.json: xxx", 0), 0u);
  EXPECT_NE(text.find("more bytes of this line left out)\nthe line after\n"), std::string::npos);
  EXPECT_LT(text.size(), 2 * engine::LogFile::kMaxLineBytes);
  EXPECT_EQ(text.find("size limit"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
