/*
 * Feeds level files as JSON text to LevelParser and checks both outcomes: the fields of a level
 * that loads, and the error of one that does not. Most texts come from GoodLevel, a valid level 3
 * that a test alters through its arguments; where the level number or a missing part is the point,
 * the test writes the whole file itself. A result carries a level or an error, so ok() is asserted
 * before the level is read. The tests share no state, and the last two go to the disk, one for a
 * file that does not exist and one for the documented example.
 */
#include "content/levels/level_parser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/paths.h"

namespace {

using content::LevelData;
using content::LevelParser;

// A complete, valid regular level; each bad case below breaks one thing in it.
std::string GoodLevel(const std::string& checkpoints =
                          R"([{"position": [0, 1, 40], "size": [8, 4, 1]},
                              {"position": [0, 1, 90], "size": [8, 4, 1], "finish": true}])",
                      const std::string& extra = "", const std::string& time = "90") {
  // The arguments are spliced in as raw JSON, so a bad value reaches the parser untouched: time
  // "-5" becomes the number -5, and checkpoints replaces the whole array. The extra text lands
  // between the checkpoints and the closing brace, so it has to begin with a comma, as in ,
  // "weather": "rain".
  return R"({"level": 3, "time": )" + time + R"(,
    "start": {"position": [0, 0.5, 0], "rotation": [0, 0, 0]},
    "pieces": [{"kind": "box", "position": [0, 0, 50], "size": [8, 1, 100],
                "color": [0.3, 0.3, 0.35], "surface": "Road"},
               {"kind": "ramp", "position": [0, 1, 30], "size": [8, 2, 6]}],
    "checkpoints": )" +
         checkpoints + extra + "}";
}

TEST(LevelParser, ReadsEveryPartOfAFile) {
  const std::string text = GoodLevel(
      R"([{"position": [0, 1, 40], "size": [8, 4, 1]},
          {"position": [0, 1, 90], "rotation": [0, 90, 0], "size": [8, 4, 1], "finish": true}])",
      R"(, "coins": [[0, 3, 20], [0, 4, 22]],
         "coinAreas": [{"position": [0, 1, 60], "size": [6, 4, 6], "coins": [[0, 1, 60]]}],
         "resetPoints": [{"position": [0, 1, 45], "size": [8, 4, 2]}],
         "fallZones": [{"position": [0, -10, 50], "size": [200, 2, 200]}],
         "failZones": [{"position": [5, 0, 50], "size": [2, 2, 2]}],
         "hammers": [{"pivot": [0, 8, 70], "swing": 50, "period": 2.5}],
         "autoStunts": [{"position": [0, 2, 30], "size": [4, 4, 4], "stunt": "Flip360"}],
         "orbitingProps": [{"center": [0, 3, 0], "radius": 4}],
         "palette": {"ground": [0.2, 0.5, 0.2]}, "weather": "rain")");
  // The second argument is only a label here, since the text is already in memory; the error cases
  // below expect it at the head of every message.
  const auto result = LevelParser::Parse(text, "level_3.json");
  // An assertion rather than an expectation, because the next line dereferences the level and a
  // failed parse has none to give.
  ASSERT_TRUE(result.ok()) << result.error;
  const LevelData& level = *result.level;
  EXPECT_EQ(level.number, 3);
  EXPECT_FLOAT_EQ(level.time, 90.0f);
  ASSERT_EQ(level.pieces.size(), 2u);
  EXPECT_EQ(level.pieces[0].surface, "Road");
  EXPECT_EQ(level.pieces[1].kind, LevelData::PieceKind::Ramp);
  ASSERT_EQ(level.checkpoints.size(), 2u);
  EXPECT_FLOAT_EQ(level.checkpoints[1].pose.rotation.y, 90.0f);
  // The coin inside the coin area is not counted here: the two loose coins stay in this list and
  // the area keeps its own single coin.
  EXPECT_EQ(level.coins.size(), 2u);
  // at(0) throws on an empty list, so a section the parser dropped fails the test instead of
  // reading past the end. The lists indexed with plain brackets above have had their size asserted
  // first.
  EXPECT_EQ(level.coinAreas.at(0).coins.size(), 1u);
  EXPECT_FLOAT_EQ(level.hammers.at(0).period, 2.5f);
  EXPECT_EQ(level.autoStunts.at(0).stunt, "Flip360");
  EXPECT_EQ(level.weather, LevelData::Weather::Rain);
  // Colour channels map to x, y, z in file order, so y is the middle value of [0.2, 0.5, 0.2].
  EXPECT_FLOAT_EQ(level.palette.ground.y, 0.5f);
}

struct BadFile {
  const char* what;
  std::string text;
  // The expected beginning of the error, not necessarily all of it.
  std::string message;
};

// Each text breaks one rule, so the single error returned can be pinned to one path. Several
// values sit just past a limit: levels 17 and 1000, a name of 33 characters, and a two-star time
// of 95 against the 90 s countdown that GoodLevel sets by default.
TEST(LevelParser, RejectsABadFileNamingTheFileThePathAndTheFault) {
  const std::string gate = R"({"position": [0, 1, 40], "size": [8, 4, 1]})";
  // The same gate with the finish flag. Alone, the plain gate is reported for lacking the flag, as
  // it is the last one; with finish put before gate, the error points at index 0, the flag that
  // came too early, and not at the gate behind it.
  const std::string finish = R"({"position": [0, 1, 90], "size": [8, 4, 1], "finish": true})";
  const BadFile cases[] = {
      {"not JSON", "{\"level\": 3,\n  \"time\" 60}",
       "level_3.json: not valid JSON at line 2, column 11: syntax error"},
      {"finish of the wrong type",
       GoodLevel(R"([{"position": [0, 1, 90], "size": [8, 4, 1], "finish": "yes"}])"),
       "level_3.json: /checkpoints/0/finish: expected true or false"},
      {"not an object", "[1, 2]", "level_3.json: /: expected an object"},
      {"missing finish", GoodLevel("[" + gate + "]"),
       "level_3.json: /checkpoints/0: missing finish"},
      {"finish not last", GoodLevel("[" + finish + ", " + gate + "]"),
       "level_3.json: /checkpoints/0/finish: only the last checkpoint can be the finish"},
      {"empty checkpoints", GoodLevel("[]"),
       "level_3.json: /checkpoints: the checkpoint list is empty"},
      {"no checkpoints", R"({"level": 3, "time": 60, "start": {"position": [0, 0, 0]}})",
       "level_3.json: /: missing \"checkpoints\""},
      {"negative time", GoodLevel("[" + finish + "]", "", "-5"),
       "level_3.json: /time: the level time must be greater than 0 seconds"},
      {"short vector", GoodLevel(R"([{"position": [0, 1], "size": [8, 4, 1], "finish": true}])"),
       "level_3.json: /checkpoints/0/position: expected a vector [x, y, z]"},
      {"text in a vector",
       GoodLevel(R"([{"position": [0, "up", 1], "size": [8, 4, 1], "finish": true}])"),
       "level_3.json: /checkpoints/0/position/1: expected a number"},
      {"zero size", GoodLevel(R"([{"position": [0, 1, 1], "size": [8, 0, 1], "finish": true}])"),
       "level_3.json: /checkpoints/0/size: every size must be greater than 0"},
      {"unknown piece kind",
       GoodLevel("[" + finish + "]",
                 R"(, "pieces": [{"kind": "loop", "position": [0, 0, 0], "size": [1, 1, 1]}])"),
       "level_3.json: /pieces/0/kind: unknown piece kind \"loop\""},
      {"surface no ground kind has",
       GoodLevel("[" + finish + "]", R"(, "pieces": [{"kind": "box", "position": [0, 0, 0],
                                                       "size": [1, 1, 1], "surface": "street"}])"),
       "level_3.json: /pieces/0/surface: unknown surface \"street\" (expected Road, Sand, "
       "Grass)"},
      {"colour out of range",
       GoodLevel("[" + finish + "]", R"(, "palette": {"ground": [0.2, 2, 0.2]})"),
       "level_3.json: /palette/ground/1: colour channels run from 0 to 1"},
      {"misspelt field", GoodLevel("[" + finish + "]", R"(, "chekpoints": [])"),
       "level_3.json: /: unknown field \"chekpoints\""},
      {"hammer without period",
       GoodLevel("[" + finish + "]", R"(, "hammers": [{"pivot": [0, 8, 70]}])"),
       "level_3.json: /hammers/0: missing \"period\""},
      {"level number too big",
       R"({"level": 17, "start": {"position": [0, 0, 0]}, "coins": [[0, 1, 0]]})",
       "level_3.json: /level: level numbers run from 0 to 16"},
      {"arena without coins", R"({"level": 16, "start": {"position": [0, 0, 0]}})",
       "level_3.json: /: the free-coins arena needs \"coins\""},
      {"arena with checkpoints",
       R"({"level": 16, "start": {"position": [0, 0, 0]}, "coins": [[0, 1, 0]],
           "checkpoints": [)" +
           finish + "]}",
       "level_3.json: /checkpoints: the free-coins arena has no checkpoints"},
      {"star limits out of order",
       GoodLevel("[" + finish + "]", R"(, "stars": {"three": 50, "two": 40})"),
       "level_3.json: /stars/two: two stars cannot need a faster time than three"},
      {"star limit past the countdown",
       GoodLevel("[" + finish + "]", R"(, "stars": {"three": 50, "two": 95})"),
       "level_3.json: /stars/two: two stars cannot need more than the level time"},
      {"one star limit", GoodLevel("[" + finish + "]", R"(, "stars": {"three": 50})"),
       "level_3.json: /stars: missing \"two\""},
      {"between the shipped and the player numbers",
       R"({"level": 99, "start": {"position": [0, 0, 0]}, "coins": [[0, 1, 0]]})",
       "level_3.json: /level: level numbers run from 0 to 16, or 100 to 999"},
      {"past the player numbers",
       R"({"level": 1000, "start": {"position": [0, 0, 0]}, "coins": [[0, 1, 0]]})",
       "level_3.json: /level: level numbers run from 0 to 16, or 100 to 999"},
      {"empty name", GoodLevel("[" + finish + "]", R"(, "name": "")"),
       "level_3.json: /name: a name has 1 to 32 characters"},
      {"long name", GoodLevel("[" + finish + "]", R"(, "name": ")" + std::string(33, 'x') + "\""),
       "level_3.json: /name: a name has 1 to 32 characters"},
      {"name over two lines", GoodLevel("[" + finish + "]", R"(, "name": "A\nB")"),
       "level_3.json: /name: a name may hold only printable characters"},
      {"name as a number", GoodLevel("[" + finish + "]", R"(, "name": 7)"),
       "level_3.json: /name: expected a string"},
      {"negative group",
       GoodLevel("[" + finish + "]", R"(, "pieces": [{"kind": "box", "position": [0, 0, 0],
                 "size": [1, 1, 1], "group": -2}])"),
       "level_3.json: /pieces/0/group: a group is a number from 0 up"},
      {"fractional group",
       GoodLevel("[" + finish + "]", R"(, "pieces": [{"kind": "box", "position": [0, 0, 0],
                 "size": [1, 1, 1], "group": 1.5}])"),
       "level_3.json: /pieces/0/group: expected a whole number"},
  };
  // Expectations, not assertions, so one wrong message does not hide the cases after it; the what
  // text tells them apart in the output.
  for (const BadFile& bad : cases) {
    const auto result = LevelParser::Parse(bad.text, "level_3.json");
    EXPECT_FALSE(result.ok()) << bad.what;
    // rfind with position 0 can match only at the very start, so it works as a prefix test: 0
    // means the error begins with the message, and anything else gives npos. The case for level 17
    // therefore also accepts the longer wording that ends in "or 100 to 999".
    EXPECT_EQ(result.error.rfind(bad.message, 0), 0u)
        << bad.what << ": got \"" << result.error << "\"";
  }
}

TEST(LevelParser, ReadsAPlayersLevelWithItsNameAndGroups) {
  const auto result = LevelParser::Parse(
      R"({"level": 142, "name": "Big Air 2", "time": 60, "start": {"position": [0, 0.5, 0]},
          "pieces": [{"kind": "box", "position": [0, 0, 0], "size": [5, 1, 5], "group": 3},
                     {"kind": "box", "position": [0, 0, 5], "size": [5, 1, 5]}],
          "checkpoints": [{"position": [0, 1, 9], "size": [6, 4, 1], "finish": true}]})",
      "level_142.json");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.level->name, "Big Air 2");
  // 142 lies in the 100 to 999 range kept for players' levels. Such a level is still regular, with
  // a time and checkpoints, unlike the arena.
  EXPECT_TRUE(result.level->IsPlayerLevel());
  EXPECT_TRUE(result.level->IsRegular());
  EXPECT_EQ(result.level->pieces[0].group, 3);
  // A piece without a group reads as -1, which cannot clash with a real group because those start
  // at 0.
  EXPECT_EQ(result.level->pieces[1].group, -1);
}

// Number 16 switches the rules: time and checkpoints may be absent, while coins become required.
// The bad cases above cover the same number without coins and with checkpoints.
TEST(LevelParser, ReadsTheFreeCoinsArenaWithoutTimeOrCheckpoints) {
  const auto result = LevelParser::Parse(
      R"({"level": 16, "start": {"position": [0, 0.5, 0]}, "coins": [[2, 1, 0], [-2, 1, 0]]})",
      "level_16.json");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_FALSE(result.level->IsRegular());
  EXPECT_EQ(result.level->coins.size(), 2u);
}

TEST(LevelParser, AFileThatCannotBeReadIsAnErrorNotACrash) {
  const auto result = LevelParser::ParseFile("/nonexistent/level_4.json");
  EXPECT_FALSE(result.ok());
  // The message carries only the file name, without its directory, and is compared whole here
  // because nothing may follow it.
  EXPECT_EQ(result.error, "level_4.json is missing");
}

}  // namespace

namespace {

// The example in the format's documentation is what level designers copy: it must load.
TEST(LevelParser, TheDocumentedExampleLoads) {
  // The docs folder is looked up beside the content folder, so this test needs the source tree's
  // layout.
  std::ifstream doc(engine::Paths::ContentDir().parent_path() / "docs" / "levels.md");
  ASSERT_TRUE(doc) << "docs/levels.md not found";
  std::stringstream text;
  text << doc.rdbuf();
  const std::string all = text.str();
  // Only the first JSON block in the document is tried, so the full example must come before any
  // fragment. An empty document gives npos and stops at the assertion.
  const size_t start = all.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  // The opening fence is 8 characters long: three backticks, four letters and the line break.
  // Searching from start + 8 steps over it, or the search would find the opening fence again.
  const size_t end = all.find("```", start + 8);
  // The length leaves out the opening fence as well: with start at 100 and the closing fence at
  // 500, the text runs from 108 for 392 characters.
  const auto result = LevelParser::Parse(all.substr(start + 8, end - start - 8), "levels.md");
  EXPECT_TRUE(result.ok()) << result.error;
}

}  // namespace
