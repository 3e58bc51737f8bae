// Crash points: the store is stopped at every step of a save and of a recovery, either by a
// failing step or by the process ending there, and the next start must always have the
// progress of the last completed save (or of the one before it), and keep a good backup.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/safe_file.h"
#include "tests/core/temp_folder.h"

using namespace engine;
using namespace testing_files;
namespace fs = std::filesystem;

namespace {

const char* const kSteps[] = {"write temp", "sync temp", "keep replaced", "replace", "sync folder"};
constexpr int kKilledAtStep = 42;

enum class Stop { Fail, Kill };
enum class Operation { Save, Recovery };

// The file holds Coins 2, its backup Coins 1.
void SaveHistory(const fs::path& file) {
  for (int coins : {1, 2}) {
    auto p = Preferences::OpenFile(file);
    p->SetInt("Coins", coins);
    ASSERT_TRUE(p->Flush());
  }
}

int CoinsIn(const fs::path& file) {
  std::string problem;
  auto values = Preferences::Parse(ReadText(file), &problem);
  return values && values->count("Coins") ? std::get<int32_t>(values->at("Coins")) : -1;
}

// The save writes Coins 3; the recovery opens a damaged file and restores the backup's 2.
void Operate(Operation operation, const fs::path& file) {
  if (operation == Operation::Recovery) {
    Preferences::OpenFile(file);
    return;
  }
  auto p = Preferences::OpenFile(file);
  p->SetInt("Coins", 3);
  p->Flush();
}

// Runs the operation, stopped at `step`; true when the step was reached.
bool RunStopped(Operation operation, Stop stop, const std::string& step, const fs::path& file) {
  bool reached = false;
  auto atStep = [&](std::string_view now) {
    if (now != step) return true;
    reached = true;
    if (stop == Stop::Kill) ::_exit(kKilledAtStep);
    return false;
  };
  if (stop == Stop::Fail) {
    SafeFile::SetStepHook(atStep);
    Operate(operation, file);
    SafeFile::SetStepHook({});
    return reached;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    SafeFile::SetStepHook(atStep);
    Operate(operation, file);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == kKilledAtStep;
}

TEST(PreferencesCrashTest, EveryStepOfASaveAndARecovery) {
  Log::SetConsoleEnabled(false);
  for (Operation operation : {Operation::Save, Operation::Recovery}) {
    for (Stop stop : {Stop::Fail, Stop::Kill}) {
      for (const char* step : kSteps) {
        const bool recovery = operation == Operation::Recovery;
        SCOPED_TRACE(std::string(recovery ? "recovery" : "save") +
                     (stop == Stop::Kill ? ", killed at " : ", failing at ") + step);
        TempFolder dir;
        const fs::path file = dir / "preferences.json";
        SaveHistory(file);
        if (recovery) WriteText(file, "{\"int\": {\"Coins\": 2");
        EXPECT_TRUE(RunStopped(operation, stop, step, file));

        auto next = Preferences::OpenFile(file);
        const int coins = next->GetInt("Coins", 0);
        // A recovery only ever restores the backup; a save either happened or did not.
        if (recovery) {
          EXPECT_EQ(coins, 1);
        } else {
          EXPECT_TRUE(coins == 2 || coins == 3) << coins;
        }
        // Saving on from there keeps the start's progress as the backup.
        next->SetInt("Music", 0);
        ASSERT_TRUE(next->Flush());
        next.reset();
        EXPECT_EQ(CoinsIn(file), coins);
        EXPECT_EQ(CoinsIn(dir / "preferences.json.bak"), coins);
      }
    }
  }
  Log::SetConsoleEnabled(true);
}

}  // namespace
