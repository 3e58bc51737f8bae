// Two players share a level through the real game, headless, each with a data folder of their
// own. The maker's level is built by the editor's own commands and kept in the first folder; the
// game refuses to share it until the autoplay driver has ridden it to the finish there, then
// prints its code; the second folder imports the code and the driver rides the level to its
// finish from that folder's MY LEVELS.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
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

TEST(ShareLevel, AMadeLevelIsRiddenSharedImportedAndRiddenAgain) {
  const fs::path work = RAMPRIDER_SHARE_DIR;
  const fs::path maker = work / "maker", friendFolder = work / "friend";
  fs::remove_all(work);
  fs::create_directories(maker);
  fs::create_directories(friendFolder);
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

  // The friend opens the link the code makes: pasted on the command line as it came.
  const GameRun imported =
      Game(friendFolder, "--import-level 'https://example.org/ramprider/#level=" + code + "'");
  ASSERT_EQ(imported.exit, 0) << imported.out;
  EXPECT_NE(imported.out.find("Added \"SHARED ROAD\" to MY LEVELS. It is level 100."),
            std::string::npos)
      << imported.out;
  const GameRun again = Game(friendFolder, "--import-level " + code);
  EXPECT_NE(again.out.find("\"SHARED ROAD\" is already in MY LEVELS."), std::string::npos)
      << again.out;

  const GameRun friendsRide = Game(friendFolder, "--autoplay --level 100");
  EXPECT_EQ(friendsRide.exit, 0) << friendsRide.out;
  EXPECT_NE(friendsRide.out.find("level 100 completed"), std::string::npos) << friendsRide.out;
  std::printf("maker: %sfriend: %s", makersRide.out.substr(makersRide.out.rfind("level ")).c_str(),
              friendsRide.out.substr(friendsRide.out.rfind("level ")).c_str());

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
