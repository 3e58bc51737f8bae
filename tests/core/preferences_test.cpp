// The preferences store: types and defaults, the file format, bad files and durability.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/preferences.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/ramprider-prefs-XXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p) << text;
}

TEST(PreferencesTest, DefaultsAndTypesAreKeptApart) {
  auto p = Preferences::InMemory();
  EXPECT_EQ(p->GetInt("Coins", 0), 0);
  EXPECT_EQ(p->GetInt("LevelsUnlocked", 1), 1);
  p->SetInt("Coins", 250);
  p->SetFloat("PosX", 1.5f);
  EXPECT_EQ(p->GetInt("Coins", 0), 250);
  EXPECT_FLOAT_EQ(p->GetFloat("PosX", 0.0f), 1.5f);
  // A key read as the other type gives the default.
  EXPECT_EQ(p->GetInt("PosX", -1), -1);
  EXPECT_FLOAT_EQ(p->GetFloat("Coins", -1.0f), -1.0f);
}

TEST(PreferencesTest, ValuesSurviveAReopen) {
  TempDir dir;
  fs::path file = dir.path() / "preferences.json";
  {
    auto p = Preferences::OpenFile(file);
    p->SetInt("Coins", 2000);
    p->SetInt("Music", 0);
    p->SetFloat("EulerY", 270.25f);
    EXPECT_TRUE(p->Flush());
  }
  auto q = Preferences::OpenFile(file);
  EXPECT_EQ(q->GetInt("Coins", 0), 2000);
  EXPECT_EQ(q->GetInt("Music", 1), 0);
  EXPECT_FLOAT_EQ(q->GetFloat("EulerY", 0.0f), 270.25f);
}

TEST(PreferencesTest, BadFilesAreKeptAsideOrCleanedWithOneLogLine) {
  struct Case {
    const char* name;
    const char* text;
    bool keptAside;
    int coins;
  };
  const Case cases[] = {
      {"truncated", "{\"int\": {\"Coins\": 5", true, 0},
      {"not json", "hello", true, 0},
      {"an array", "[1,2,3]", true, 0},
      {"wrong types", "{\"int\": {\"Coins\": \"lots\", \"Music\": 0}}", false, 0},
      {"out of range", "{\"int\": {\"Coins\": 99999999999}}", false, 0},
      {"float out of range", "{\"int\": {\"Coins\": 3}, \"float\": {\"PosX\": 1e300}}", false, 3},
      {"unknown sections", "{\"int\": {\"Coins\": 7}, \"extra\": true}", false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::path file = dir.path() / "preferences.json";
    WriteFile(file, c.text);
    LogCapture log;
    Log::SetConsoleEnabled(false);
    auto p = Preferences::OpenFile(file);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(p->GetInt("Coins", 0), c.coins);
    EXPECT_EQ(fs::exists(dir.path() / "preferences.json.corrupt"), c.keptAside);
    EXPECT_LE(log.lines().size(), 1u);
    if (c.keptAside) {
      EXPECT_EQ(log.lines().size(), 1u);
    }
  }
}

TEST(PreferencesTest, WriteFailureKeepsValuesAndTheOldFile) {
  TempDir dir;
  fs::path file = dir.path() / "preferences.json";
  {
    auto p = Preferences::OpenFile(file);
    p->SetInt("Coins", 10);
    ASSERT_TRUE(p->Flush());
  }
  auto p = Preferences::OpenFile(file);
  // A folder where the temporary file should go makes every write fail, even for root.
  fs::create_directory(dir.path() / "preferences.json.tmp");
  p->SetInt("Coins", 11);
  LogCapture log;
  Log::SetConsoleEnabled(false);
  EXPECT_FALSE(p->Flush());
  EXPECT_FALSE(p->Flush());
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(p->GetInt("Coins", 0), 11);
  EXPECT_EQ(Preferences::OpenFile(file)->GetInt("Coins", 0), 10);
  fs::remove(dir.path() / "preferences.json.tmp");
  EXPECT_TRUE(p->Flush());
  EXPECT_EQ(Preferences::OpenFile(file)->GetInt("Coins", 0), 11);
}

TEST(PreferencesTest, WriteBehindFlushesAfterTheInterval) {
  TempDir dir;
  fs::path file = dir.path() / "preferences.json";
  auto p = Preferences::OpenFile(file);
  p->SetInt("Coins", 3);
  double now = SteadySeconds();
  p->Tick(now);
  EXPECT_FALSE(fs::exists(file));
  p->Tick(now + Preferences::kWriteBehindSeconds + 0.01);
  EXPECT_FALSE(p->dirty());
  EXPECT_EQ(Preferences::OpenFile(file)->GetInt("Coins", 0), 3);
}

TEST(PreferencesTest, KilledWriterLeavesAFileWithEverythingItFlushed) {
  TempDir dir;
  fs::path file = dir.path() / "preferences.json";
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    auto p = Preferences::OpenFile(file);
    for (int32_t i = 1;; ++i) {
      p->SetInt("a", i);
      p->SetInt("b", i);
      p->SetFloat("c", static_cast<float>(i));
      if (p->Flush()) (void)!::write(fds[1], &i, sizeof i);
    }
  }
  ::close(fds[1]);
  int32_t lastFlushed = 0, v = 0;
  // Wait for a few hundred flushes, then kill the writer in the middle of its loop.
  while (lastFlushed < 200 && ::read(fds[0], &v, sizeof v) == sizeof v) lastFlushed = v;
  ::kill(child, SIGKILL);
  while (::read(fds[0], &v, sizeof v) == sizeof v) lastFlushed = v;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  auto p = Preferences::OpenFile(file);
  int32_t a = p->GetInt("a", -1);
  EXPECT_GE(a, lastFlushed);
  EXPECT_EQ(p->GetInt("b", -2), a);
  EXPECT_FLOAT_EQ(p->GetFloat("c", -3.0f), static_cast<float>(a));
  EXPECT_FALSE(fs::exists(dir.path() / "preferences.json.corrupt"));
}

}  // namespace
