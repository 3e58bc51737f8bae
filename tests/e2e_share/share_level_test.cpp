// Two players share a level through the real game, headless, each with a data folder of their
// own. The maker's level is built by the editor's commands and kept in the first folder; it
// cannot be shared until the autoplay driver has ridden it to the finish there, then its code
// is taken; the second folder imports the code and the driver rides the level to its finish
// from that folder's MY LEVELS. Once with the level built by LevelDocument's commands and shared
// by `--share-level`, once built in the editor scene by its script commands and buttons and
// shared by its SHARE.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "content/editor/level_document.h"
#include "content/editor/player_level_store.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"

namespace {

namespace fs = std::filesystem;
using content::LevelData;
using content::LevelDocument;
using content::PlayerLevelStore;

struct GameRun {
  std::string out;  // stdout and stderr together
  int exit = -1;
};

GameRun Game(const fs::path& data, const std::string& args) {
  const std::string command =
      std::string(RAMPRIDER_BIN) + " --headless --data-dir " + data.string() + " " + args + " 2>&1";
  GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A short road made as a player makes one in the editor: the new level's straight and finish,
// three more straights joined on, the finish taken off the first and put at the far end, a
// checkpoint half way and a coin before it.
LevelData MadeInTheEditor() {
  LevelDocument document = LevelDocument::NewLevel(LevelData::kFirstPlayerLevel);
  document.SetName("SHARED ROAD");
  for (float z : {10.0f, 20.0f, 30.0f}) document.Place("straight", {0.0f, 0.0f, z}, 0.0f);
  document.Delete({content::ItemKind::Checkpoint, 0});
  document.Place("coin", {0.0f, 0.0f, 10.0f}, 0.0f);
  document.Place("checkpoint", {0.0f, 0.0f, 16.0f}, 0.0f);
  document.Place("finish", {0.0f, 0.0f, 32.0f}, 0.0f);
  for (const content::LevelProblem& problem : document.Problems())
    ADD_FAILURE() << "the editor sees a problem: " << problem.message;
  return document.level();
}

// The maker's folder holds the level as the editor's SAVE leaves it: stored, not yet finished.
int SaveInFolder(const fs::path& data, const LevelData& level) {
  engine::Paths::SetDataDir(data);
  int number = -1;
  {
    engine::Runtime game(engine::Preferences::OpenFile(data / "preferences.json"));
    number = PlayerLevelStore::Add(level, false);
  }
  engine::Paths::SetDataDir({});
  return number;
}

// The friend's half: the link made from `code` imported into a fresh folder, and ridden there.
void ImportAndRide(const fs::path& folder, const std::string& code, const std::string& name) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Pasted on the command line as the link came.
  const GameRun imported =
      Game(folder, "--import-level 'https://example.org/ramprider/#level=" + code + "'");
  ASSERT_EQ(imported.exit, 0) << imported.out;
  EXPECT_NE(imported.out.find("Added \"" + name + "\" to MY LEVELS. It is level 100."),
            std::string::npos)
      << imported.out;
  const GameRun ride = Game(folder, "--autoplay --level 100");
  EXPECT_EQ(ride.exit, 0) << ride.out;
  EXPECT_NE(ride.out.find("level 100 completed"), std::string::npos) << ride.out;
  std::printf("friend: %s", ride.out.substr(ride.out.rfind("level ")).c_str());
}

TEST(ShareLevel, ALevelBuiltInTheEditorSceneIsSharedByItsButton) {
  const fs::path work = fs::path(RAMPRIDER_SHARE_DIR) / "editor";
  fs::remove_all(work);
  fs::create_directories(work / "maker");
  const fs::path script = work / "build_and_share.script";
  std::ofstream(script) << R"(set-pref ConsentAccepted 1
seconds 2.2
click Canvas/DailyReward/Panel/Later
click Canvas/Home/Create
frames 2
expect scene Editor
editor-select 0 4
editor-move 0 20
editor-place straight 0 12 0
editor-place straight 0 22 0
editor-place checkpoint 0 12 0
click Canvas/Save
click Canvas/TestRide
frames 2
expect scene GamePlay
seconds 1
expect active Canvas/CutSceneButtons false
click Canvas/Objective/Go
autoplay 60
expect active Canvas/LevelComplete true
click Canvas/LevelComplete/Leave
frames 2
expect scene Editor
click Canvas/Share
expect active Canvas/ShareDialog true
print editor-code
)";
  const GameRun made = Game(work / "maker", "--script " + script.string());
  ASSERT_EQ(made.exit, 0) << made.out;
  std::smatch code;
  ASSERT_TRUE(std::regex_search(made.out, code, std::regex("editor-code: ([A-Za-z0-9_-]+)")))
      << made.out;
  engine::Paths::SetDataDir(work / "maker");
  const std::optional<LevelData> saved = PlayerLevelStore::Load(100);
  engine::Paths::SetDataDir({});
  ASSERT_TRUE(saved);
  ImportAndRide(work / "friend", code[1], saved->name);
}

TEST(ShareLevel, AMadeLevelIsRiddenSharedImportedAndRiddenAgain) {
  const fs::path work = fs::path(RAMPRIDER_SHARE_DIR) / "commands";
  const fs::path maker = work / "maker", friendFolder = work / "friend";
  fs::remove_all(work);
  fs::create_directories(maker);
  const LevelData made = MadeInTheEditor();
  const int number = SaveInFolder(maker, made);
  ASSERT_EQ(number, LevelData::kFirstPlayerLevel);
  const std::string level = std::to_string(number);

  const GameRun early = Game(maker, "--share-level " + level);
  EXPECT_EQ(early.exit, 2) << early.out;
  EXPECT_NE(early.out.find("\"SHARED ROAD\" cannot be shared yet: ride it to the finish first"),
            std::string::npos)
      << early.out;

  const GameRun makersRide = Game(maker, "--autoplay --level " + level);
  ASSERT_EQ(makersRide.exit, 0) << makersRide.out;
  EXPECT_NE(makersRide.out.find("level " + level + " completed"), std::string::npos)
      << makersRide.out;

  const GameRun shared = Game(maker, "--share-level " + level);
  ASSERT_EQ(shared.exit, 0) << shared.out;
  const std::string code = shared.out.substr(0, shared.out.find('\n'));
  ASSERT_GT(code.size(), 20u) << shared.out;
  EXPECT_EQ(
      code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
      std::string::npos)
      << code;

  ImportAndRide(friendFolder, code, "SHARED ROAD");
  const GameRun again = Game(friendFolder, "--import-level " + code);
  EXPECT_NE(again.out.find("\"SHARED ROAD\" is already in MY LEVELS."), std::string::npos)
      << again.out;
  std::printf("maker: %s", makersRide.out.substr(makersRide.out.rfind("level ")).c_str());

  // What the friend rode is the maker's level, up to the code's centimetres.
  engine::Paths::SetDataDir(friendFolder);
  const std::optional<LevelData> arrived = PlayerLevelStore::Load(100);
  engine::Paths::SetDataDir({});
  ASSERT_TRUE(arrived);
  EXPECT_EQ(arrived->name, made.name);
  EXPECT_EQ(arrived->pieces.size(), made.pieces.size());
  EXPECT_EQ(arrived->checkpoints.size(), made.checkpoints.size());
  EXPECT_EQ(arrived->coins.size(), made.coins.size());
  for (size_t i = 0; i < made.checkpoints.size(); ++i)
    EXPECT_LT(
        glm::distance(arrived->checkpoints[i].pose.position, made.checkpoints[i].pose.position),
        0.01f);
}

}  // namespace
