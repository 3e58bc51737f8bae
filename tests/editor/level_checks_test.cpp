/*
 * Runs the level checks over whole levels and compares the problems they report. The shipped
 * levels must give none, and neither may a small jump course laid with LevelDocument's own
 * commands. Each case of a table then spoils a new copy of that course in one way and looks for a
 * problem tied to the expected item. Items are named by kind and index or picked by a point, so
 * the table depends on the positions in JumpCourse and on the order of its gates.
 */
#include "content/editor/level_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "content/editor/level_document.h"
#include "content/levels/level_catalogue.h"
#include "content/levels/level_parser.h"
#include "engine/core/paths.h"

namespace {

using content::ItemKind;
using content::ItemRef;
using content::LevelChecks;
using content::LevelData;
using content::LevelDocument;
using content::LevelProblem;

// Each problem starts on a new line, so the text can follow a case's name in a failed expectation;
// no problems give an empty string.
std::string Describe(const std::vector<LevelProblem>& problems) {
  std::string text;
  for (const LevelProblem& p : problems)
    text += "\n  item " + std::to_string(static_cast<int>(p.item.kind)) + "/" +
            std::to_string(p.item.index) + ": " + p.message;
  return text;
}

// The shipped levels are all playable: the checks must find nothing wrong with any of them.
TEST(LevelChecks, FindNothingWrongWithTheShippedLevels) {
  const auto catalogue = content::LevelCatalogue::LoadShipped();
  // Both ends count, level 0 and kFreeCoinsLevel, and a number missing in between stops the test
  // before its level is dereferenced.
  for (int number = 0; number <= LevelData::kFreeCoinsLevel; ++number) {
    const LevelData* level = catalogue.Find(number);
    ASSERT_NE(level, nullptr) << number;
    const auto problems = LevelChecks::Run(*level);
    EXPECT_TRUE(problems.empty()) << "level " << number << Describe(problems);
  }
}

}  // namespace

namespace {

// A small course made by the editor's commands: NewLevel's straight and two more, then a big
// ramp, a 7 m gap and a landing deck with the finish on it.
LevelDocument JumpCourse() {
  LevelDocument doc = LevelDocument::NewLevel(LevelData::kFirstPlayerLevel);
  // Drops the gate NewLevel brings, so that the two placed below become index 0 (z = 12) and index
  // 1 (the finish, z = 60), as the cases expect.
  doc.Delete({ItemKind::Checkpoint, 0});
  doc.Place("straight", {0, 0, 10}, 0);
  doc.Place("straight", {0, 0, 20}, 0);
  doc.Place("ramp", {0, 0, 33}, 0);  // joins at z = 25, its lip at z = 41
  doc.Place("deck", {0, 0, 58}, 0);  // 48 to 68: a 7 m gap after the lip
  doc.Place("checkpoint", {0, 0, 12}, 0);
  doc.Place("finish", {0, 0, 60}, 0);
  return doc;
}

// One way to spoil the course and the problem it must cause.
struct BrokenLevel {
  const char* what;
  std::function<void(LevelDocument&)> breakIt;
  ItemRef item;
  const char* message;  // a part of the problem's message
};

TEST(LevelChecks, TieEachProblemToItsItem) {
  // The unspoilt course has to pass first, or a case below could match a problem it did not cause.
  ASSERT_TRUE(JumpCourse().Problems().empty()) << Describe(JumpCourse().Problems());
  struct Playable {
    const char* what;
    std::function<void(LevelDocument&)> change;
  };
  for (const Playable& fine : std::vector<Playable>{
           {"a gate over the jump, passed in the air",
            [](LevelDocument& d) {
              // z = 44 lies over the open gap, between the lip at 41 and the deck's edge at 48.
              d.Place("checkpoint", {0, 0, 44}, 0);
            }},
           {"a gap a wheel spans",
            [](LevelDocument& d) {
              // Move takes an offset, not a target: the straight slides 1.5 m forward and leaves
              // that much open behind it.
              d.Move(*d.ItemAt(engine::Vec3(0, 0, 10)), {0, 0, 1.5f});
            }},
       }) {
    LevelDocument doc = JumpCourse();
    fine.change(doc);
    EXPECT_TRUE(doc.Problems().empty()) << fine.what << ":" << Describe(doc.Problems());
  }
  ASSERT_TRUE(LevelDocument::NewLevel(100).Problems().empty())
      << Describe(LevelDocument::NewLevel(100).Problems());
  // The lambdas capture this by reference, so it has to live as long as the table.
  const ItemRef finish{ItemKind::Checkpoint, 1};
  const std::vector<BrokenLevel> cases = {
      {"no gates",
       [](LevelDocument& d) {
         // The higher index goes first: with gate 0 deleted first, the finish would no longer be
         // at index 1. With no gate left, the problem falls to the start.
         d.Delete({ItemKind::Checkpoint, 1});
         d.Delete({ItemKind::Checkpoint, 0});
       },
       {ItemKind::Start, 0},
       "no finish"},
      {"finish beside the course",
       [&](LevelDocument& d) {
         d.Move(finish, {30, 0, 0});
       },
       finish, "the finish is not over the course"},
      {"finish in the air",
       [&](LevelDocument& d) {
         d.Move(finish, {0, 6, 0});
       },
       finish, "the finish is not over the course"},
      {"ramp turned away from the landing",
       [](LevelDocument& d) { d.Rotate(*d.ItemAt(engine::Vec3(0, 0, 33)), 180); }, finish,
       "the finish cannot be reached from checkpoint 1"},
      {"landing beyond a jump",
       [&](LevelDocument& d) {
         // Deck and finish move together, so the finish is still over its deck and only the way
         // there breaks: the deck now begins at 88, 47 m past the lip.
         d.Move(*d.ItemAt(engine::Vec3(0, 0, 58)), {0, 0, 40});
         d.Move(finish, {0, 0, 40});
       },
       finish, "cannot be reached"},
      {"landing higher than the lip",
       [&](LevelDocument& d) {
         d.Move(*d.ItemAt(engine::Vec3(0, 0, 58)), {0, 6, 0});
         d.Move(finish, {0, 6, 0});
       },
       finish, "cannot be reached"},
      {"no ramp before the gap",
       [](LevelDocument& d) { d.Delete(*d.ItemAt(engine::Vec3(0, 0, 33))); }, finish,
       "the finish cannot be reached from checkpoint 1"},
      {"a gate beside the jump",
       [](LevelDocument& d) {
         // The same z as the gate accepted above, but 6 m to the side. It is expected at index 1,
         // ahead of the finish; messages count from 1, hence "checkpoint 2".
         d.Place("checkpoint", {6, 0, 44}, 0);
       },
       {ItemKind::Checkpoint, 1},
       "checkpoint 2 is not over the course"},
      {"a wall on the way",
       [](LevelDocument& d) {
         // Raised by 2 m, the straight's near end stands as a step between the start and the gate
         // at z = 12.
         d.Move(*d.ItemAt(engine::Vec3(0, 0, 10)), {0, 2, 0});
       },
       {ItemKind::Checkpoint, 0},
       "checkpoint 1 cannot be reached from the start"},
      {"start off the course",
       [](LevelDocument& d) {
         d.Move({ItemKind::Start, 0}, {20, 0, 0});
       },
       {ItemKind::Start, 0},
       "the start is not on the course"},
      {"a straight laid twice",
       [](LevelDocument& d) {
         // Laid 8 m to the side first, so that ItemAt picks the new straight and not the one
         // already at x = 0, then slid back onto it.
         d.Place("straight", {8, 0, 10}, 0);
         d.Move(*d.ItemAt(engine::Vec3(8, 0, 10)), {-8, 0, 0});
       },
       {ItemKind::Piece, 12},
       "mostly inside"},
      {"a coin in the deck",
       [](LevelDocument& d) {
         d.Place("coin", {0, 0, 15}, 0);
         d.Move({ItemKind::Coin, 0}, {0, -3, 0});
       },
       {ItemKind::Coin, 0},
       "this coin is inside a piece"},
      {"a hammer the parser refuses",
       [](LevelDocument& d) {
         // The hammer goes straight into the level data and the document is rebuilt from it; its
         // swing of 200 is over the limit of 180.
         LevelData level = d.level();
         level.hammers.push_back({{0, 16, 15}, 0, 5, 200, 3, 0});
         d = LevelDocument(level);
       },
       {ItemKind::Hammer, 0},
       "swing runs from 0 to 180 degrees"},
  };
  for (const BrokenLevel& broken : cases) {
    LevelDocument doc = JumpCourse();
    broken.breakIt(doc);
    const auto problems = doc.Problems();
    // Item and words must match in the same problem; further problems that the damage causes are
    // allowed.
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const LevelProblem& p) {
      return p.item == broken.item && p.message.find(broken.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << broken.what << ":" << Describe(problems);
  }
}

}  // namespace
