/*
 * Drives a level document through the calls an editor screen would make and compares the resulting
 * level data with expected values. A test starts from NewLevel, places an item by its palette id,
 * and uses the returned ItemRef, a kind and an index, to move, turn, delete or look up the item.
 * Indices follow the current vectors, so a ref is good only until an edit shifts or removes
 * entries. Whole-level snapshots compared with == show that undo and redo restore everything, not
 * just the item touched. Placed levels also go through the writer and parser, so an edit must
 * leave data a level file can hold.
 */
#include "content/editor/level_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "content/editor/editor_palette.h"
#include "content/editor/level_writer.h"
#include "content/editor/piece_shape.h"
#include "content/levels/level_parser.h"

namespace {

using content::EditorPalette;
using content::ItemKind;
using content::ItemRef;
using content::LevelData;
using content::LevelDocument;
using engine::Vec3;

// Measures the straight-line distance, so the tolerance bounds the combined error of the three
// axes, not each one alone. The comparison is strict: a tolerance of 0 would fail even for equal
// points.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  EXPECT_LT(glm::distance(actual, expected), tolerance)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") wanted ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Every entry places something that makes a valid level file, and one undo takes it away.
TEST(LevelDocument, EveryPaletteEntryPlacesAReadableItemThatUndoRemoves) {
  const std::vector<std::string> ids = {
      "straight",   "bend-left", "bend-right",  "ramp",          "kicker",        "deck",
      "checkpoint", "finish",    "reset-point", "coin",          "coin-area",     "hammer",
      "fail-zone",  "fall-zone", "stunt-zone",  "orbiting-prop", "scenery-tower", "scenery-tree"};
  // The sizes must match before the loop below, which indexes the palette by positions in ids; a
  // shorter palette would otherwise be read past its end. The comparison also fixes the order of
  // the entries.
  ASSERT_EQ(EditorPalette::Entries().size(), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(EditorPalette::Entries()[i].id, ids[i]);
    EXPECT_FALSE(EditorPalette::Entries()[i].label.empty());
  }
  for (const std::string& id : ids) {
    // A new document for each id keeps the placing as its only edit, so a single Undo must lead
    // back to the untouched level.
    LevelDocument doc = LevelDocument::NewLevel(LevelData::kFirstPlayerLevel + 3);
    const LevelData before = doc.level();
    // The result may hold several refs, since one palette entry can create more than one item: the
    // hammer comes with a frame. An empty result means that nothing was placed.
    const std::vector<ItemRef> placed = doc.Place(id, {0.2f, 0.0f, 2.0f}, 0.0f);
    ASSERT_FALSE(placed.empty()) << id;
    for (const ItemRef& ref : placed) EXPECT_TRUE(doc.IsValid(ref)) << id;
    // The round trip through text catches values that look fine in memory but that the parser
    // refuses. The id is passed as the source name.
    const auto read = content::LevelParser::Parse(content::LevelWriter::ToJson(doc.level()), id);
    EXPECT_TRUE(read.ok()) << id << ": " << read.error;
    EXPECT_TRUE(doc.Undo()) << id;
    EXPECT_TRUE(doc.level() == before) << id;
    EXPECT_TRUE(doc.Redo()) << id;
    EXPECT_FALSE(doc.level() == before) << id;
  }
  // An id the palette doesn't have places nothing and returns an empty list, so callers must check
  // before using front().
  EXPECT_TRUE(LevelDocument::NewLevel(100).Place("loop-the-loop", {}, 0).empty());
}

// What stands on the road goes on its top and takes its width: 5 m on a straight, 8 m on a
// landing deck, as the shipped stunt tracks and mega ramps have them.
TEST(LevelDocument, ThingsOnTheRoadTakeItsHeightAndWidth) {
  LevelDocument doc = LevelDocument::NewLevel(100);
  // Move takes an offset, not a target: the new level's straight at the origin goes up by 2 m.
  // ItemAt returns an optional, and dereferencing it relies on that straight being there.
  doc.Move(*doc.ItemAt(Vec3(0, 0, 0)), {0, 2, 0});  // a stunt track's height
  doc.Place("deck", {30, 0, 0}, 0);
  struct Case {
    const char* id;
    Vec3 at;
    float width;
    float height;
  };
  // A gate's centre lies 2.5 m above what it stands on: 2 + 2.5 = 4.5 on the raised straight, and
  // 0 + 2.5 = 2.5 on the deck. With no road beneath, it falls back to 5 m wide at ground height.
  for (const Case& c :
       {Case{"checkpoint", {0, 0, 2}, 5.0f, 4.5f}, Case{"checkpoint", {30, 0, 2}, 8.0f, 2.5f},
        Case{"checkpoint", {60, 0, 2}, 5.0f, 2.5f}}) {  // on no road
    // Working on a copy keeps gates from earlier cases out of this one, and shows that a copied
    // document can be edited on its own.
    LevelDocument d = doc;
    const ItemRef gate = d.Place(c.id, c.at, 0).front();
    const LevelData::Volume& v = d.level().checkpoints[static_cast<size_t>(gate.index)];
    EXPECT_FLOAT_EQ(v.size.x, c.width) << c.at.x;
    EXPECT_FLOAT_EQ(v.pose.position.y, c.height) << c.at.x;
  }
  LevelDocument d = doc;
  const ItemRef kicker = d.Place("kicker", {0, 0, -2}, 0).front();
  const LevelData::Piece& k = d.level().pieces[static_cast<size_t>(kicker.index)];
  EXPECT_FLOAT_EQ(k.size.x, 3.8f);
  // A kicker rests on its underside, so its bottom, not its centre, must meet the road top at 2 m.
  EXPECT_FLOAT_EQ(content::PieceShape::Bottom(k), 2.0f);
  const ItemRef coin = d.Place("coin", {0, 0, 3}, 0).front();
  // A coin floats 1.2 m above the surface: 2 + 1.2 = 3.2.
  EXPECT_FLOAT_EQ(d.level().coins[static_cast<size_t>(coin.index)].y, 3.2f);
}

// Positions snap to a half-metre grid on x and z, and turns to steps of 15 degrees. An edit that
// rounds to nothing must leave no undo step, or the player would press undo and see no change.
TEST(LevelDocument, SnapsPositionsAndTurns) {
  LevelDocument doc = LevelDocument::NewLevel(100);
  const ItemRef coin = doc.Place("coin", {40.26f, 0.1f, 10.74f}, 0).front();
  // 40.26 is nearer to 40.5 than to 40, and 10.74 nearer to 10.5 than to 11. The height isn't
  // snapped from the 0.1 asked for: the coin takes its 1.2 m above the ground.
  ExpectNear(doc.PositionOf(coin), {40.5f, 1.2f, 10.5f}, 1e-5f, "coin");
  struct Turn {
    float asked, got;
  };
  // Rounding comes with wrapping into half a turn either way: -97 / 15 is about -6.5 and rounds to
  // -6, giving -90; 190 rounds to 195, which wraps to -165. 540 becomes 180, not -180, so the
  // positive end belongs to the range.
  for (const Turn t : {Turn{7, 0}, Turn{8, 15}, Turn{-97, -90}, Turn{190, -165}, Turn{540, 180}}) {
    LevelDocument d = LevelDocument::NewLevel(100);
    const ItemRef gate = d.Place("reset-point", {40, 0, 0}, t.asked).front();
    EXPECT_FLOAT_EQ(d.level().resetPoints[static_cast<size_t>(gate.index)].pose.rotation.y, t.got)
        << t.asked;
  }
  const LevelData before = doc.level();
  doc.Move(coin, {0.2f, -0.1f, 0.24f});  // under half a grid step: no change, no undo step
  EXPECT_TRUE(doc.level() == before);
  // 5 degrees is under half of the 15 degree step, so the start keeps its heading.
  doc.Rotate({ItemKind::Start, 0}, 5.0f);
  EXPECT_TRUE(doc.level() == before);
  doc.Undo();
  EXPECT_EQ(doc.level().coins.size(), 0u) << "the undo took back the placing, the last step";
}

// Road pieces placed near an open end join it exactly: a course laid by touch has no gaps.
TEST(LevelDocument, RoadPiecesJoinTheOpenEndTheyArePlacedAt) {
  LevelDocument doc = LevelDocument::NewLevel(100);  // a straight from z -5 to 5
  const ItemRef second = doc.Place("straight", {0.7f, 0.3f, 11.2f}, 0).front();
  // A straight is two pieces: the ref names the first, and the asphalt follows at index + 1. Its
  // centre at z = 10 puts its near end at 5, exactly on the open end, although it was asked for at
  // 11.2.
  ExpectNear(doc.level().pieces[static_cast<size_t>(second.index) + 1].pose.position,
             {0, 0.01f, 10}, 1e-4f, "second straight's asphalt");
  // A right bend from z = 15: 45 degrees of a 32 m radius ends 9.37 m right, 22.63 m on.
  const float r = EditorPalette::kBendRadius, s = std::sqrt(0.5f);
  // The bend is asked for by its middle, halfway between entry and exit, and then put 1 m off on
  // both axes so that joining has something to correct.
  doc.Place("bend-right", {r * (1 - s) * 0.5f + 1.0f, 0, 15 + r * s * 0.5f - 1.0f}, 0);
  const Vec3 exit{r * (1 - s), 0, 15 + r * s};
  // A straight at 45 degrees after it: its asphalt's centre 5 m on from the bend's exit.
  const ItemRef third =
      doc.Place("straight", exit + content::Yawed({0, 0, 5}, 45) + Vec3(1, 0, -1), 45).front();
  ExpectNear(doc.level().pieces[static_cast<size_t>(third.index) + 1].pose.position,
             exit + content::Yawed({0, 0.01f, 5}, 45), 0.01f, "straight after the bend");
  // Far from every end: stays where it was put.
  const ItemRef alone = doc.Place("straight", {60, 0, 60}, 0).front();
  // The first piece of the group is the body under the road, whose centre lies 4 m down. x and z
  // are untouched because no open end is near enough to pull it.
  ExpectNear(doc.level().pieces[static_cast<size_t>(alone.index)].pose.position, {60, -4, 60},
             1e-4f, "a straight on its own");
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list here.
  EXPECT_TRUE(doc.Problems().empty()) << doc.Problems().front().message;
}

// A bend is twelve boxes in one group: it moves, turns and goes as one, and comes back whole.
TEST(LevelDocument, AGroupMovesTurnsAndDeletesAsOne) {
  LevelDocument doc = LevelDocument::NewLevel(100);
  const ItemRef bend = doc.Place("bend-left", {40, 0, 0}, 0).front();
  const std::vector<int> members = doc.PiecesOf(bend);
  ASSERT_EQ(members.size(), 2u * EditorPalette::kBendSegments);
  const LevelData placed = doc.level();
  const Vec3 centre = doc.PositionOf(bend);

  // Moving by the last member instead of the ref Place returned proves that any piece can stand
  // for its group.
  doc.Move(ItemRef{ItemKind::Piece, members.back()}, {1, 0, -2});
  for (const int m : members)
    ExpectNear(doc.level().pieces[m].pose.position, placed.pieces[m].pose.position + Vec3(1, 0, -2),
               1e-4f, "moved member");

  // Takes the move back first, so that the turned pieces can be compared with the positions in
  // placed.
  doc.Undo();
  doc.Rotate(bend, 90);
  // The tolerance is wider here because the centre is worked out anew from the turned boxes, while
  // the member offsets below are held to 1 mm.
  ExpectNear(doc.PositionOf(bend), centre, 0.05f, "turned about its centre");
  for (const int m : members) {
    const LevelData::Piece& p = doc.level().pieces[m];
    ExpectNear(p.pose.position - centre,
               content::Yawed(placed.pieces[m].pose.position - centre, 90), 1e-3f, "turned");
    EXPECT_NEAR(p.pose.rotation.y, placed.pieces[m].pose.rotation.y + 90, 1e-3f);
  }

  doc.Delete(bend);
  EXPECT_EQ(doc.level().pieces.size(), placed.pieces.size() - members.size());
  // The bend was placed last, so its highest index now lies beyond the end of the shortened
  // vector, which IsValid must notice.
  EXPECT_FALSE(doc.IsValid(ItemRef{ItemKind::Piece, members.back()}));
  // Two undos cover the deletion and then the turn; the move was already taken back above.
  doc.Undo();
  doc.Undo();
  EXPECT_TRUE(doc.level() == placed);
}

// A hammer and the gantry it hangs from are one thing to the player.
TEST(LevelDocument, AHammerTakesItsFrameAlong) {
  LevelDocument doc = LevelDocument::NewLevel(100);
  const std::vector<ItemRef> placed = doc.Place("hammer", {0, 0, 2}, 0);
  // The three frame pieces share a group and are reported by a single ref, which is why there are
  // two refs and not four.
  ASSERT_EQ(placed.size(), 2u);  // the frame's pieces, the hammer
  const ItemRef hammer = placed.back();
  ASSERT_EQ(hammer.kind, ItemKind::Hammer);
  const std::vector<int> frame = doc.PiecesOf(hammer);
  ASSERT_EQ(frame.size(), 3u);
  EXPECT_EQ(doc.ItemAt(Vec3(0, 30, 2), Vec3(0, -1, 0)), hammer) << "the beam is picked as it";
  const LevelData before = doc.level();

  doc.Move(hammer, {4, 0, 6});
  for (const int m : frame)
    ExpectNear(doc.level().pieces[m].pose.position, before.pieces[m].pose.position + Vec3(4, 0, 6),
               1e-4f, "frame moved");
  doc.Rotate(hammer, 90);
  EXPECT_FLOAT_EQ(doc.level().hammers[0].yaw, 90);
  const Vec3 pivot = doc.level().hammers[0].pivot;
  // Offsets are taken from the pivot on both sides, so the earlier move cancels out and only the
  // turn is measured. Turning about the frame's own centre would tear it away from the hammer.
  for (const int m : frame) {
    const LevelData::Piece& p = doc.level().pieces[m];
    EXPECT_FLOAT_EQ(p.pose.rotation.y, 90);
    ExpectNear(p.pose.position - pivot,
               content::Yawed(before.pieces[m].pose.position - before.hammers[0].pivot, 90), 1e-3f,
               "frame turned about the pivot");
  }
  doc.Delete(hammer);
  EXPECT_TRUE(doc.level().hammers.empty());
  EXPECT_EQ(doc.level().pieces.size(), before.pieces.size() - frame.size());
}

TEST(LevelDocument, UndoAndRedoWalkTheEditsBothWays) {
  LevelDocument doc = LevelDocument::NewLevel(100);
  EXPECT_FALSE(doc.canUndo());
  // states[i] holds the level after i edits. Undo must visit these snapshots backwards and redo
  // forwards.
  std::vector<LevelData> states{doc.level()};
  doc.SetTime(75);
  states.push_back(doc.level());
  doc.SetWeather(LevelData::Weather::Rain);
  states.push_back(doc.level());
  doc.Place("coin", {0, 0, 0}, 0);
  states.push_back(doc.level());
  doc.Delete({ItemKind::Checkpoint, 0});
  states.push_back(doc.level());
  // The decrement sits in the condition because size_t can't go below zero. With five states, i
  // runs 3, 2, 1, 0, skipping the last, which is the current one.
  for (size_t i = states.size() - 1; i-- > 0;) {
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.level() == states[i]) << i;
  }
  EXPECT_FALSE(doc.Undo());
  for (size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(doc.Redo());
    EXPECT_TRUE(doc.level() == states[i]) << i;
  }
  EXPECT_FALSE(doc.Redo());
  // Without this undo there would be nothing to redo, and the check after SetName would prove
  // nothing.
  doc.Undo();
  doc.SetName("After");
  EXPECT_FALSE(doc.canRedo()) << "a new edit drops what was undone";

  // The time alternates between 10 and 11 so that each call is a real change; repeating one value
  // could add no step. Twenty edits beyond the limit push out the oldest steps, including those
  // made earlier.
  for (size_t i = 0; i < LevelDocument::kMaxUndoSteps + 20; ++i)
    doc.SetTime(static_cast<float>(10 + i % 2));
  size_t steps = 0;
  while (doc.Undo()) ++steps;
  EXPECT_EQ(steps, LevelDocument::kMaxUndoSteps);
}

TEST(LevelDocument, KeepsTimeAndNameWithinWhatAFileHolds) {
  LevelDocument doc = LevelDocument::NewLevel(100);
  LevelData withStars = doc.level();
  // With star times present, lowering the time to 30 puts it below the 40 s star, and the level
  // must still report no problems.
  withStars.stars = {20, 40};
  doc = LevelDocument(withStars);
  struct Case {
    float asked, got;
  };
  for (const Case c : {Case{30, 30}, Case{0, LevelDocument::kMinTime},
                       Case{-4, LevelDocument::kMinTime}, Case{1e9f, LevelDocument::kMaxTime}}) {
    LevelDocument d = doc;
    d.SetTime(c.asked);
    EXPECT_FLOAT_EQ(d.level().time, c.got) << c.asked;
    EXPECT_TRUE(d.Problems().empty()) << c.asked << ": " << d.Problems().front().message;
  }
  // NaN passes ordinary range comparisons unnoticed, so it needs its own handling: the call is
  // ignored and the time stays at 60.
  doc.SetTime(std::nanf(""));
  EXPECT_FLOAT_EQ(doc.level().time, 60);
  // Control characters are dropped, not replaced, while the space is kept. "BigJump " takes 8
  // characters and 24 of the 40 x's fit after it, for a limit of 32.
  doc.SetName("Big\nJump \x01" + std::string(40, 'x'));
  EXPECT_EQ(doc.level().name, "BigJump " + std::string(24, 'x'));
  EXPECT_TRUE(doc.Problems().empty());
}

TEST(LevelDocument, PicksTheSmallestItemUnderAPointAndTheNearestAlongARay) {
  LevelDocument doc = LevelDocument::NewLevel(100);  // straight (group 0) and finish at z 4
  doc.Place("coin", {0, 0, -1}, 0);
  struct Case {
    Vec3 at;
    std::optional<ItemRef> want;
  };
  // Several items overlap at most of these points, since the fall zone spreads under the course;
  // the smallest wins. The coin is picked from about 0.63 m away, which allows for an imprecise
  // finger.
  const std::vector<Case> points = {
      {{0.5f, 0, 2}, ItemRef{ItemKind::Piece, 0}},  // the asphalt: its group's first piece
      {{2.3f, 0, 2}, ItemRef{ItemKind::Piece, 0}},  // the deck's edge, beyond the asphalt
      {{0, 0, 4.3f}, ItemRef{ItemKind::Checkpoint, 0}},
      {{0.6f, 0, -1.2f}, ItemRef{ItemKind::Coin, 0}},
      {{0, 0, -4.5f}, ItemRef{ItemKind::Start, 0}},
      {{40, 0, 40}, ItemRef{ItemKind::FallZone, 0}},
      {{400, 0, 0}, std::nullopt},
  };
  for (const Case& c : points) EXPECT_EQ(doc.ItemAt(c.at), c.want) << c.at.x << " " << c.at.z;
  // Along the road, from behind: the start first, then (higher) the gate; from above, the road.
  EXPECT_EQ(doc.ItemAt(Vec3(0, 1, -30), Vec3(0, 0, 1)), (ItemRef{ItemKind::Start, 0}));
  EXPECT_EQ(doc.ItemAt(Vec3(0, 20, 0), Vec3(0, -1, 0)), (ItemRef{ItemKind::Piece, 0}));
  // The ray sinks 0.02 m per metre: it is about 3.5 m up at the start, passing over it, and 4 - 34
  // * 0.02 = 3.32 m up at the gate.
  EXPECT_EQ(doc.ItemAt(Vec3(0, 4, -30), Vec3(0, -0.02f, 1)), (ItemRef{ItemKind::Checkpoint, 0}));
  EXPECT_EQ(doc.ItemAt(Vec3(100, 20, 0), Vec3(0, -1, 0)), (ItemRef{ItemKind::FallZone, 0}));
}

// The last checkpoint is the finish, so order carries meaning. Ordinary gates are inserted before
// it in the order they are placed, while a new finish goes to the end.
TEST(LevelDocument, GatesKeepTheFinishLast) {
  LevelDocument doc = LevelDocument::NewLevel(100);
  // Kept as a copy because placing gates grows the vector, which could leave a reference dangling.
  const LevelData::Volume finish = doc.level().checkpoints.back();
  const ItemRef first = doc.Place("checkpoint", {0, 0, -2}, 0).front();
  EXPECT_EQ(first.index, 0);
  const ItemRef second = doc.Place("checkpoint", {0, 0, 0}, 0).front();
  EXPECT_EQ(second.index, 1);
  ASSERT_EQ(doc.level().checkpoints.size(), 3u);
  EXPECT_TRUE(doc.level().checkpoints.back() == finish);
  const ItemRef newFinish = doc.Place("finish", {0, 0, 4.5f}, 0).front();
  // Two gates and the old finish hold indices 0 to 2, so the new finish is appended at 3 and the
  // old one is now passed before it.
  EXPECT_EQ(newFinish.index, 3);
}

}  // namespace
