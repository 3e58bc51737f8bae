// Two shipped levels made again through the editor's own commands, the way a player would lay
// them out: the road piece by piece (each joining the last), then the gates, coins and hazards
// where the shipped level has them. The remakes are compared with the shipped files by what
// they mean (the same gates in the same order, the same ground covered, nothing the checks
// object to), and then ridden to the finish by the autoplay driver in the real gameplay scene.
// The generator in tools/ stays the source of the shipped files: this proves the editor can
// make levels like them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "bench/level_ride.h"
#include "content/editor/level_checks.h"
#include "content/editor/level_document.h"
#include "content/editor/level_writer.h"
#include "content/editor/piece_shape.h"
#include "content/levels/level_catalogue.h"
#include "content/levels/level_parser.h"
#include "content/scenes/build_list.h"
#include "driver/level_outcome.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "game/process_state.h"

namespace {

using content::ItemKind;
using content::ItemRef;
using content::LevelData;
using content::LevelDocument;
using engine::Vec3;

struct Command {
  const char* id;
  Vec3 at;
  float yaw = 0.0f;
  float lift = 0.0f;  // then moved up this much (coins in the air)
};

LevelDocument Run(int number, float time, Vec3 startMove, Vec3 fallZoneMove,
                  const std::vector<Command>& commands) {
  LevelDocument doc = LevelDocument::NewLevel(number);
  doc.Delete({ItemKind::Piece, 0});       // its straight
  doc.Delete({ItemKind::Checkpoint, 0});  // and its finish
  doc.Move({ItemKind::Start, 0}, startMove);
  doc.Move({ItemKind::FallZone, 0}, fallZoneMove);
  doc.SetTime(time);
  for (const Command& c : commands) {
    const std::vector<ItemRef> placed = doc.Place(c.id, c.at, c.yaw);
    EXPECT_FALSE(placed.empty()) << c.id;
    if (c.lift != 0.0f && !placed.empty()) doc.Move(placed.front(), {0.0f, c.lift, 0.0f});
  }
  return doc;
}

// Level 8: a raised track 2 m up, 60 m straight, a right turn, 40 m, a left turn, 120 m.
LevelDocument RemakeLevel8() {
  std::vector<Command> road;
  for (float z = 5; z < 60; z += 10) road.push_back({"straight", {0, 2, z}, 0});
  road.push_back({"bend-right", {4.5f, 2, 71.5f}, 0});
  road.push_back({"bend-right", {20.5f, 2, 87.5f}, 45});
  for (float x = 37; x < 70; x += 10) road.push_back({"straight", {x, 2, 92}, 90});
  road.push_back({"bend-left", {83.5f, 2, 96.5f}, 90});
  road.push_back({"bend-left", {99.5f, 2, 112.5f}, 45});
  for (float z = 129; z < 240; z += 10) road.push_back({"straight", {104, 2, z}, 0});
  const std::vector<Command> things = {
      {"kicker", {0, 2, 30}},
      {"kicker", {104, 2, 186.5f}},
      {"kicker", {104, 2, 209}},
      // The finish first: each checkpoint placed after it goes just before it.
      {"finish", {104, 2, 234}},
      {"checkpoint", {0, 2, 55}},
      {"checkpoint", {72, 2, 92}, 90},
      {"checkpoint", {104, 2, 124}},
      {"reset-point", {0, 2, 57.5f}},
      {"reset-point", {74.5f, 2, 92}, 90},
      {"reset-point", {104, 2, 126.5f}},
      {"coin", {0, 2, 15}},
      {"coin", {0, 2, 20}},
      {"coin", {0, 2, 25}},
      {"coin", {6, 2, 79}},
      {"coin", {17.5f, 2, 88.5f}},
      {"coin", {37, 2, 92}},
      {"coin", {42, 2, 92}},
      {"coin", {104, 2, 174}},
      {"coin-area", {104, 2, 139}},
      {"fail-zone", {52, 2, 90}, 90},
      {"hammer", {104, 2, 159}},
      // A metre past the shipped zone: the flip's landing depends on the speed the bike comes
      // in at, and on this road's the driver lands it square from 212 m on (at 211 m to
      // 211.5 m it comes down on its back).
      {"stunt-zone", {104, 2, 212.5f}},
      {"scenery-tower", {-40, -6, 120}},
      {"scenery-tree", {30, -6, 40}},
  };
  road.insert(road.end(), things.begin(), things.end());
  return Run(8, 50, {0, 2, 6}, {40, -5, 120}, road);
}

// Level 0: 120 m of landing deck, the big ramp, a 7 m gap, 300 m of deck.
LevelDocument RemakeLevel0() {
  std::vector<Command> commands;
  for (float z = 0; z <= 100; z += 20) commands.push_back({"deck", {0, 0, z}});
  commands.push_back({"ramp", {0, 0, 118}});
  for (float z = 143; z <= 423; z += 20) commands.push_back({"deck", {0, 0, z}});
  const std::vector<Command> things = {
      {"finish", {0, 0, 324}},
      {"checkpoint", {0, 0, 8}},
      {"checkpoint", {0, 0, 224}},
      {"reset-point", {0, 0, 226}},
      {"coin", {0, 0, 30}},
      {"coin", {0, 0, 35}},
      {"coin", {0, 0, 40}},
      {"coin", {0, 0, 45}},
      // The arc of coins over the gap, lifted off the road.
      {"coin", {0, 0, 125}, 0, 0.5f},
      {"coin", {0, 0, 128}, 0, 5.0f},
      {"coin", {0, 0, 131}, 0, 5.5f},
      {"coin", {0, 0, 134}, 0, 5.5f},
      {"coin", {0, 0, 137}, 0, 5.0f},
      {"coin", {0, 0, 140}, 0, 3.5f},
      {"scenery-tower", {-60, -6, 100}},
      {"scenery-tree", {20, -6, 60}},
  };
  commands.insert(commands.end(), things.begin(), things.end());
  return Run(0, 90, {0, 0, 4}, {0, -5, 200}, commands);
}

// The ground the solid pieces cover, in square metres.
std::set<std::pair<int, int>> Footprint(const LevelData& level) {
  std::set<std::pair<int, int>> cells;
  for (const LevelData::Piece& piece : level.pieces) {
    if (!piece.solid) continue;
    const content::Footprint outline = content::PieceShape::Of(piece);
    const engine::Vec4 b = outline.Bounds();
    for (int x = static_cast<int>(std::floor(b.x)); x <= static_cast<int>(b.z); ++x)
      for (int z = static_cast<int>(std::floor(b.y)); z <= static_cast<int>(b.w); ++z)
        if (outline.Contains({x + 0.5f, z + 0.5f})) cells.insert({x, z});
  }
  return cells;
}

LevelData Shipped(int number) {
  const auto read = content::LevelParser::ParseFile(engine::Paths::ContentDir() / "levels" /
                                                    content::LevelCatalogue::FileName(number));
  EXPECT_TRUE(read.ok()) << read.error;
  return read.level.value_or(LevelData{});
}

struct Remake {
  int number;
  LevelDocument (*make)();
};

const Remake kRemakes[] = {{0, RemakeLevel0}, {8, RemakeLevel8}};

TEST(Remake, ShippedLevelsMadeByEditorCommandsMeanTheSame) {
  for (const Remake& remake : kRemakes) {
    SCOPED_TRACE("level " + std::to_string(remake.number));
    const LevelData shipped = Shipped(remake.number);
    const LevelDocument doc = remake.make();
    const LevelData& made = doc.level();
    for (const content::LevelProblem& p : doc.Problems()) ADD_FAILURE() << p.message;

    ASSERT_EQ(made.checkpoints.size(), shipped.checkpoints.size());
    for (size_t i = 0; i < made.checkpoints.size(); ++i) {
      const LevelData::Volume &a = made.checkpoints[i], &b = shipped.checkpoints[i];
      EXPECT_LT(glm::distance(a.pose.position, b.pose.position), 1.0f) << "gate " << i;
      EXPECT_NEAR(a.pose.rotation.y, b.pose.rotation.y, 1.0f) << "gate " << i;
      EXPECT_NEAR(a.size.x, b.size.x, 0.5f) << "gate " << i;
    }
    EXPECT_LT(glm::distance(made.start.position, shipped.start.position), 0.1f);
    EXPECT_EQ(made.resetPoints.size(), shipped.resetPoints.size());
    EXPECT_EQ(made.coins.size(), shipped.coins.size());
    EXPECT_EQ(made.hammers.size(), shipped.hammers.size());
    EXPECT_EQ(made.autoStunts.size(), shipped.autoStunts.size());
    EXPECT_EQ(made.failZones.size(), shipped.failZones.size());

    // The same ground: shared cells over all cells either covers.
    const auto mine = Footprint(made), theirs = Footprint(shipped);
    size_t shared = 0;
    for (const auto& cell : mine) shared += theirs.count(cell);
    const double overlap =
        static_cast<double>(shared) / static_cast<double>(mine.size() + theirs.size() - shared);
    EXPECT_GT(overlap, 0.9) << mine.size() << " m2 made, " << theirs.size() << " m2 shipped";
  }
}

// A content folder like the game's whose level file of one number is the remake.
class RemadeContent {
 public:
  RemadeContent(const LevelData& level) {
    const std::filesystem::path real = engine::Paths::ContentDir();
    dir_ = std::filesystem::path(::testing::TempDir()) / ("remade-" + std::to_string(level.number));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "levels");
    for (const auto& entry : std::filesystem::directory_iterator(real))
      if (entry.path().filename() != "levels")
        std::filesystem::create_directory_symlink(entry.path(), dir_ / entry.path().filename());
    for (const auto& entry : std::filesystem::directory_iterator(real / "levels"))
      if (entry.path().filename() != content::LevelCatalogue::FileName(level.number))
        std::filesystem::create_symlink(entry.path(), dir_ / "levels" / entry.path().filename());
    std::ofstream(dir_ / "levels" / content::LevelCatalogue::FileName(level.number))
        << content::LevelWriter::ToJson(level);
    engine::Paths::SetContentDir(dir_);
  }
  ~RemadeContent() {
    engine::Paths::SetContentDir({});
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_;
};

TEST(Remake, TheDriverRidesEachRemakeToItsFinish) {
  for (const Remake& remake : kRemakes) {
    SCOPED_TRACE("level " + std::to_string(remake.number));
    const RemadeContent content(remake.make().level());
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    {
      engine::Runtime runtime;
      content::RegisterScenes(runtime);
      LevelRide ride(runtime, remake.number);
      ASSERT_TRUE(ride.Start());
      // Well past the countdown: a ride that has not ended by then never will.
      for (int frame = 0; frame < 120 * 60 && ride.Frame(); ++frame) {
      }
      const LevelOutcome outcome = LevelOutcome::Read(*runtime.activeScene(), 0);
      EXPECT_EQ(outcome.state, LevelOutcome::State::Completed) << outcome.Line();
      std::printf("remade %s\n", outcome.Line().c_str());
      runtime.Shutdown();
    }
    ResetProcessState();
    engine::Log::SetConsoleEnabled(true);
  }
}

}  // namespace
