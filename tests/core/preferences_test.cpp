// The preferences store: types and defaults, the file format, hand-edited and bad files, odd
// files in its places, a second copy of the game, and a writer killed while saving.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/safe_file.h"
#include "tests/core/temp_folder.h"

using namespace engine;
using namespace testing_files;
namespace fs = std::filesystem;

namespace {

// Opens the store with the console quiet (a LogCapture of the caller collects what it says).
std::unique_ptr<Preferences> OpenQuietly(const fs::path& file) {
  Log::SetConsoleEnabled(false);
  auto p = Preferences::OpenFile(file);
  Log::SetConsoleEnabled(true);
  return p;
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
  TempFolder dir;
  fs::path file = dir / "preferences.json";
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

TEST(PreferencesTest, BadAndHandEditedFilesAreKeptAsideOrCleanedWithOneLogLine) {
  struct Case {
    const char* name;
    const char* text;
    bool keptAside;
    int coins;
    const char* said;  // in the one line logged
  };
  const Case cases[] = {
      {"truncated", "{\"int\": {\"Coins\": 5", true, 0, "line 1, column 20"},
      {"not json", "hello", true, 0, "not valid JSON at line 1"},
      {"an array", "[1,2,3]", true, 0, "is not a JSON object"},
      {"int section of the wrong type", "{\"int\": [1, 2]}", true, 0, "\"int\" section"},
      {"float section of the wrong type", "{\"int\": {\"Coins\": 4}, \"float\": 3}", true, 0,
       "\"float\" section"},
      {"wrong types", "{\"int\": {\"Coins\": \"lots\", \"Music\": 0}}", false, 0,
       "wrong type: Coins"},
      {"out of range", "{\"int\": {\"Coins\": 99999999999}}", false, 0, "out of range: Coins"},
      {"2^64 - 1 does not wrap to -1", "{\"int\": {\"Coins\": 18446744073709551615}}", false, 0,
       "out of range: Coins"},
      {"2^63 does not wrap", "{\"int\": {\"Coins\": 9223372036854775808}}", false, 0,
       "out of range: Coins"},
      {"below -2^63", "{\"int\": {\"Coins\": -9223372036854775809}}", false, 0,
       "out of range: Coins"},
      {"float out of range", "{\"int\": {\"Coins\": 3}, \"float\": {\"PosX\": 1e300}}", false, 3,
       "out of range: PosX"},
      {"largest int", "{\"int\": {\"Coins\": 2147483647}}", false, 2147483647, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    fs::path file = dir / "preferences.json";
    WriteText(file, c.text);
    LogCapture log;
    auto p = OpenQuietly(file);
    EXPECT_EQ(p->GetInt("Coins", 0), c.coins);
    EXPECT_EQ(fs::exists(dir / "preferences.json.corrupt"), c.keptAside);
    if (c.keptAside) {
      EXPECT_EQ(ReadText(dir / "preferences.json.corrupt"), c.text);
    }
    ASSERT_EQ(log.lines().size(), c.said ? 1u : 0u);
    if (c.said) {
      EXPECT_NE(log.lines()[0].find(c.said), std::string::npos) << log.lines()[0];
    }
  }
}

TEST(PreferencesTest, SectionsItDoesNotKnowSurviveASave) {
  TempFolder dir;
  fs::path file = dir / "preferences.json";
  WriteText(file, R"({"int": {"Coins": 7}, "extra": true, "newer": {"a": [1, 2]}})");
  {
    auto p = Preferences::OpenFile(file);
    p->SetInt("Coins", 8);
    ASSERT_TRUE(p->Flush());
  }
  std::string problem, others;
  auto values = Preferences::Parse(ReadText(file), &problem, &others);
  ASSERT_TRUE(values);
  EXPECT_EQ(std::get<int32_t>(values->at("Coins")), 8);
  EXPECT_EQ(others, R"({"extra":true,"newer":{"a":[1,2]}})");
}

TEST(PreferencesTest, WriteFailureKeepsValuesAndTheOldFile) {
  TempFolder dir;
  fs::path file = dir / "preferences.json";
  {
    auto p = Preferences::OpenFile(file);
    p->SetInt("Coins", 10);
    ASSERT_TRUE(p->Flush());
  }
  auto p = Preferences::OpenFile(file);
  SafeFile::SetStepHook([](std::string_view step) { return step != "sync temp"; });
  p->SetInt("Coins", 11);
  LogCapture log;
  Log::SetConsoleEnabled(false);
  EXPECT_FALSE(p->Flush());
  EXPECT_FALSE(p->Flush());
  Log::SetConsoleEnabled(true);
  SafeFile::SetStepHook({});
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(p->GetInt("Coins", 0), 11);
  std::string problem;
  EXPECT_EQ(std::get<int32_t>(Preferences::Parse(ReadText(file), &problem)->at("Coins")), 10);
  EXPECT_TRUE(p->Flush());
  EXPECT_EQ(std::get<int32_t>(Preferences::Parse(ReadText(file), &problem)->at("Coins")), 11);
  // No temporary file is left behind by the failed attempts.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(PreferencesTest, WriteBehindFlushesAfterTheInterval) {
  TempFolder dir;
  fs::path file = dir / "preferences.json";
  auto p = Preferences::OpenFile(file);
  p->SetInt("Coins", 3);
  double now = SteadySeconds();
  p->Tick(now);
  EXPECT_FALSE(fs::exists(file));
  p->Tick(now + Preferences::kWriteBehindSeconds + 0.01);
  EXPECT_FALSE(p->dirty());
  p.reset();
  EXPECT_EQ(Preferences::OpenFile(file)->GetInt("Coins", 0), 3);
}

// A save history as the game makes it: the file holds Coins 2 and its backup Coins 1.
void SaveHistory(const fs::path& file) {
  for (int coins : {1, 2}) {
    auto p = Preferences::OpenFile(file);
    p->SetInt("Coins", coins);
    ASSERT_TRUE(p->Flush());
  }
}

// Something other than a regular file in each of the store's places. In the place of the file
// or the backup it is named once and left alone, and nothing is saved; a temporary name is
// never used, so whatever is planted there changes nothing. Devices take the same path as
// FIFOs (anything that is not a regular file), and need root to make.
TEST(PreferencesTest, OddFilesInItsPlacesAreLeftAlone) {
  enum class Kind { Fifo, Folder, LinkToOutside };
  struct Case {
    const char* place;
    Kind kind;
    bool saves;
    int coinsAtStart;  // the file's 2, or the backup's 1 when the file is unusable
  };
  const Case cases[] = {
      {"preferences.json", Kind::Fifo, false, 1},
      {"preferences.json", Kind::Folder, false, 1},
      {"preferences.json", Kind::LinkToOutside, false, 1},
      {"preferences.json.bak", Kind::Fifo, false, 2},
      {"preferences.json.bak", Kind::Folder, false, 2},
      {"preferences.json.bak", Kind::LinkToOutside, false, 2},
      {"preferences.json.tmp", Kind::Fifo, true, 2},
      {"preferences.json.tmp", Kind::Folder, true, 2},
      {"preferences.json.tmp", Kind::LinkToOutside, true, 2},
  };
  ::alarm(60);  // a store that opens a FIFO would wait here for ever
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.place) + " as kind " + std::to_string(static_cast<int>(c.kind)));
    TempFolder dir;
    const fs::path file = dir / "preferences.json";
    SaveHistory(file);
    const fs::path planted = dir / c.place;
    const fs::path outside = dir / "outside.txt";
    WriteText(outside, "the player's own file");
    // The displaced regular file is kept under another name, as if a user had moved it.
    if (fs::exists(planted)) fs::rename(planted, dir / "moved-away");
    if (c.kind == Kind::Fifo) {
      ASSERT_EQ(::mkfifo(planted.c_str(), 0644), 0);
    }
    if (c.kind == Kind::Folder) fs::create_directory(planted);
    if (c.kind == Kind::LinkToOutside) fs::create_symlink(outside, planted);
    LogCapture log;
    auto p = OpenQuietly(file);
    EXPECT_EQ(p->GetInt("Coins", 0), c.coinsAtStart);
    EXPECT_EQ(p->notSaving().empty(), c.saves);
    EXPECT_EQ(log.lines().size(), c.saves ? 0u : 1u);
    if (!c.saves && !log.lines().empty()) {
      EXPECT_NE(log.lines()[0].find(c.place), std::string::npos) << log.lines()[0];
    }
    p->SetInt("Coins", 5);
    EXPECT_EQ(p->Flush(), c.saves);
    p.reset();
    EXPECT_EQ(ReadText(outside), "the player's own file");
    EXPECT_EQ(fs::symlink_status(planted).type(), c.kind == Kind::Fifo ? fs::file_type::fifo
                                                  : c.kind == Kind::Folder
                                                      ? fs::file_type::directory
                                                      : fs::file_type::symlink);
    if (c.saves) {
      EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
      EXPECT_EQ(Preferences::OpenFile(file)->GetInt("Coins", 0), 5);
    }
  }
  ::alarm(0);
}

TEST(PreferencesTest, AMissingFileIsRestoredFromItsBackupAndTheBackupKept) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  SaveHistory(file);
  // What a crash between keeping a damaged file aside and writing the restored one could leave.
  fs::rename(file, dir / "preferences.json.corrupt");
  LogCapture log;
  auto p = OpenQuietly(file);
  EXPECT_EQ(p->GetInt("Coins", 0), 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("restored the previous save from preferences.json.bak"),
            std::string::npos);
  p->SetInt("Music", 0);
  ASSERT_TRUE(p->Flush());
  p.reset();
  std::string problem;
  EXPECT_EQ(std::get<int32_t>(Preferences::Parse(ReadText(file), &problem)->at("Coins")), 1);
  auto backup = Preferences::Parse(ReadText(dir / "preferences.json.bak"), &problem);
  ASSERT_TRUE(backup);
  EXPECT_EQ(std::get<int32_t>(backup->at("Coins")), 1);
}

TEST(PreferencesTest, AnUnreadableFileIsNamedAndNeverOverwritten) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  SaveHistory(file);
  const std::string saved = ReadText(file);
  fs::permissions(dir.path(), fs::perms::all);
  fs::permissions(dir / "preferences.json.bak", fs::perms::owner_read | fs::perms::others_read);
  fs::permissions(file, fs::perms::none);
  const bool behaved = AsUnprivilegedUser([&] {
    LogCapture log;
    auto p = OpenQuietly(file);
    p->SetInt("Coins", 9);
    const bool flushed = p->Flush();
    return log.lines().size() == 1 && log.lines()[0].find("cannot be read") != std::string::npos &&
           p->GetInt("Coins", 0) == 9 && !flushed && !p->notSaving().empty();
  });
  EXPECT_TRUE(behaved);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadText(file), saved);
  EXPECT_FALSE(fs::exists(dir / "preferences.json.corrupt"));
}

TEST(PreferencesTest, ASecondStoreOnTheFolderDoesNotSave) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  auto first = Preferences::OpenFile(file);
  first->SetInt("Coins", 500);
  first->SetInt("LevelsUnlocked", 4);
  ASSERT_TRUE(first->Flush());
  LogCapture log;
  auto second = OpenQuietly(file);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("held by another running copy"), std::string::npos);
  EXPECT_EQ(second->GetInt("Coins", 0), 500);
  second->SetInt("Music", 0);
  EXPECT_FALSE(second->Flush());
  second.reset();
  first->SetInt("Coins", 600);
  ASSERT_TRUE(first->Flush());
  first.reset();
  // Once the first copy has gone, the folder is free again.
  auto again = Preferences::OpenFile(file);
  EXPECT_TRUE(again->notSaving().empty());
  EXPECT_EQ(again->GetInt("Coins", 0), 600);
  EXPECT_EQ(again->GetInt("Music", 1), 1);
}

// A killed write leaves its temporary file behind, a ride's as well as the store's (those are
// megabytes): the copy that holds the folder sweeps them all at its start, and only those.
TEST(PreferencesTest, TheFolderOwnerSweepsWhatKilledWritesLeftAndNothingElse) {
  TempFolder dir;
  TempFolder outside;
  const fs::path file = dir / "preferences.json";
  WriteText(outside / "mine.txt", "the player's own file");
  const char* const swept[] = {"ghost_3.ride.tmp-4242-1", "replay_0.ride.tmp-7-12",
                               "preferences.json.tmp-99-3"};
  const char* const kept[] = {"ghost_3.ride.tmp-notes", "preferences.json.tmp", "notes.txt",
                              "ghost_5.ride"};
  for (const char* name : swept) WriteText(dir / name, "half a ride");
  for (const char* name : kept) WriteText(dir / name, "kept");
  ASSERT_EQ(::mkfifo((dir / "ghost_1.ride.tmp-5-5").c_str(), 0600), 0);
  fs::create_symlink(outside / "mine.txt", dir / "ghost_2.ride.tmp-6-6");
  {
    auto first = OpenQuietly(file);
    // A second copy, which does not own the folder, sweeps nothing: it could be the first
    // copy's write in progress.
    WriteText(dir / "ghost_4.ride.tmp-1-1", "a write in progress");
    auto second = OpenQuietly(file);
    EXPECT_TRUE(fs::exists(dir / "ghost_4.ride.tmp-1-1"));
  }
  for (const char* name : swept) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::is_fifo(dir / "ghost_1.ride.tmp-5-5"));
  EXPECT_TRUE(fs::is_symlink(dir / "ghost_2.ride.tmp-6-6"));
  EXPECT_EQ(ReadText(outside / "mine.txt"), "the player's own file");
}

// The data folder renamed away and made anew under a running copy: that copy's lock is on the
// folder it started with, so a second copy takes the new one. The first must stop saving, with
// one warning, instead of writing over the second copy's progress by name.
TEST(PreferencesTest, AFolderSwappedUnderTheStoreIsNoLongerSavedInto) {
  TempFolder root;
  const fs::path folder = root / "data";
  fs::create_directories(folder);
  auto first = Preferences::OpenFile(folder / "preferences.json");
  first->SetInt("Coins", 500);
  ASSERT_TRUE(first->Flush());
  fs::rename(folder, root / "data.old");
  fs::create_directories(folder);
  LogCapture log;
  auto second = OpenQuietly(folder / "preferences.json");
  EXPECT_TRUE(second->notSaving().empty());
  second->SetInt("Coins", 7);
  ASSERT_TRUE(second->Flush());

  Log::SetConsoleEnabled(false);
  first->SetInt("Coins", 600);
  EXPECT_FALSE(first->Flush());
  first->SetInt("Coins", 601);
  EXPECT_FALSE(first->Flush());
  Log::SetConsoleEnabled(true);
  EXPECT_FALSE(first->Saving());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("was moved or replaced while the game ran")) << log.lines().front();
  first.reset();
  second.reset();
  EXPECT_EQ(OpenQuietly(folder / "preferences.json")->GetInt("Coins", 0), 7);
  EXPECT_EQ(OpenQuietly(root / "data.old" / "preferences.json")->GetInt("Coins", 0), 500);
}

TEST(PreferencesTest, KilledWriterLeavesAFileWithEverythingItFlushed) {
  TempFolder dir;
  fs::path file = dir / "preferences.json";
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
  EXPECT_FALSE(fs::exists(dir / "preferences.json.corrupt"));
}

}  // namespace
