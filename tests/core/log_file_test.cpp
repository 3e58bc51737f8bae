// The windowed game's log file: one run per file with the run before kept beside it, lines as
// the terminal would show them, and a size cap that ends the file with a note.
#include "engine/core/log_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

}  // namespace
