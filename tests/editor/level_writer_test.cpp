/*
 * Checks that writing a level as JSON and parsing it again gives back an equal level. One test
 * feeds in the level files of the content folder, another a level built by hand to fill the
 * optional fields, and the last looks at the text itself for omitted defaults and short numbers.
 * The first two lean on LevelData's ==, so a field which that comparison skipped would go
 * unnoticed here.
 */
#include "content/editor/level_writer.h"

#include <gtest/gtest.h>

#include "content/levels/level_catalogue.h"
#include "content/levels/level_parser.h"
#include "engine/core/paths.h"

namespace {

using content::LevelData;
using content::LevelParser;
using content::LevelWriter;

// Every shipped level, every kind of item in the format among them: what the writer leaves out
// or rounds would show as a difference here.
TEST(LevelWriter, EveryShippedLevelReadsBackEqual) {
  const auto folder = engine::Paths::ContentDir() / "levels";
  // The upper bound is included, and numbering starts at 0. The assertions inside stop at the
  // first file that can't be read, before its empty result is dereferenced.
  for (int number = 0; number <= LevelData::kFreeCoinsLevel; ++number) {
    const auto file = folder / content::LevelCatalogue::FileName(number);
    const auto shipped = LevelParser::ParseFile(file);
    ASSERT_TRUE(shipped.ok()) << shipped.error;
    const std::string text = LevelWriter::ToJson(*shipped.level);
    const auto back = LevelParser::Parse(text, file.filename().string());
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_TRUE(*back.level == *shipped.level) << "level " << number << " changed on the way";
    // Writing the parsed level again must give the same text, so saving a level repeatedly doesn't
    // make its file drift.
    EXPECT_EQ(LevelWriter::ToJson(*back.level), text) << "level " << number;
  }
}

// What the shipped files never hold: a player's number and name, groups, odd floats, the
// defaults the writer leaves out.
TEST(LevelWriter, APlayersLevelWithEveryOptionalFieldReadsBackEqual) {
  LevelData level;
  level.number = LevelData::kFirstPlayerLevel + 7;
  level.name = "Loop \"de\" loop";
  level.time = 61.3f;
  level.stars = {20.1f, 40.7f};
  level.start.position = {0.1f, 0.9f, -3.3f};
  level.start.rotation = {0.0f, 97.5f, 0.0f};
  LevelData::Piece bend;
  bend.kind = LevelData::PieceKind::Ramp;
  // Three awkward floats at once: one that fixed decimals would round to zero, a negative zero,
  // and one that needs more than six significant digits.
  bend.pose.position = {1e-7f, -0.0f, 123456.78f};
  bend.size = {5.0f, 0.3f, 7.1f};
  bend.color = {0.1f, 0.2f, 0.3f, 0.5f};
  bend.surface = "Sand";
  bend.group = 4;
  // A default piece beside the full one checks that omitted fields come back as defaults and don't
  // take over values from the piece before.
  level.pieces = {bend, LevelData::Piece{}};
  level.pieces[1].solid = false;
  level.checkpoints = {{{{0, 1, 10}, {0, 45, 0}}, {6, 4, 1}}, {{{0, 1, 20}, {}}, {6, 4, 1}}};
  level.resetPoints = {{{{0, 1, 5}, {}}, {6, 4, 2}}};
  level.coins = {{0, 1, 3}};
  level.coinAreas = {{{{{0, 2, 8}, {}}, {4, 4, 4}}, {{0, 2, 8}, {1, 2, 8}}}};
  level.fallZones = {{{{0, -10, 0}, {}}, {300, 2, 300}}};
  level.failZones = {{{{2, 0, 9}, {}}, {1, 1, 3}}};
  // The second hammer is all defaults, so an item with nothing to write must still keep its place
  // in the list.
  level.hammers = {{{0, 8, 15}, 30.0f, 5.0f, 45.0f, 2.0f, 0.25f}, {}};
  level.autoStunts = {{{{{0, 2, 12}, {}}, {5, 4, 3}}, "BunnyHop"}};
  level.orbitingProps = {{{0, 3, 0}, 4.0f, {2, 2, 2}, {1, 0, 0, 1}}};
  level.palette.sun = {0.9f, 0.8f, 0.7f, 1.0f};
  level.weather = LevelData::Weather::Rain;

  const auto back = LevelParser::Parse(LevelWriter::ToJson(level), "level_107.json");
  ASSERT_TRUE(back.ok()) << back.error << "\n" << LevelWriter::ToJson(level);
  LevelData expected = level;
  expected.pieces[0].pose.position.y = 0.0f;  // -0 is written as 0
  EXPECT_TRUE(*back.level == expected) << LevelWriter::ToJson(*back.level);
}

// Reading back equal isn't enough: a writer that spelled out all defaults would pass the other
// tests, so the text is searched directly.
TEST(LevelWriter, LeavesDefaultsOutAndWritesShortNumbers) {
  LevelData level;
  level.number = 3;
  level.time = 90.0f;
  level.pieces.push_back({});
  level.pieces[0].size = {0.3f, 1.0f, 2.5f};
  level.checkpoints.push_back({{{0, 1, 10}, {}}, {6, 4, 1}});
  const std::string text = LevelWriter::ToJson(level);
  // A plain substring search over the whole text, so a word here must not turn up inside some
  // other key or value either.
  for (const char* absent : {"rotation", "color", "solid", "group", "name", "stars", "palette",
                             "weather", "coins", "hammers"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;
  // 0.3f is really about 0.300000012; the writer must choose the shortest digits that read back to
  // the same float, and write 1.0 as 1.
  EXPECT_NE(text.find("[0.3,1,2.5]"), std::string::npos) << text;
  // The test sets no finish flag: the writer derives it for the sole checkpoint, which is also the
  // last.
  EXPECT_NE(text.find("\"finish\":true"), std::string::npos) << text;
}

}  // namespace
