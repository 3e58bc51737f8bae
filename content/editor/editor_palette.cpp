#include "content/editor/editor_palette.h"

#include <cmath>
#include <functional>
#include <map>

#include "content/editor/piece_shape.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;
using Piece = LevelData::Piece;
using Volume = LevelData::Volume;

// The shipped levels' colours.
const Vec4 kAsphalt{0.3f, 0.3f, 0.34f, 1.0f};
const Vec4 kDeckSide{0.55f, 0.5f, 0.45f, 1.0f};
const Vec4 kRampYellow{0.95f, 0.75f, 0.15f, 1.0f};
const Vec4 kEdgeOrange{0.95f, 0.55f, 0.1f, 1.0f};
const Vec4 kGantryGrey{0.82f, 0.82f, 0.86f, 1.0f};
const Vec4 kTowerGrey{0.7f, 0.72f, 0.78f, 1.0f};
const Vec4 kRoofWhite{0.85f, 0.85f, 0.8f, 1.0f};
const Vec4 kTrunkBrown{0.4f, 0.27f, 0.15f, 1.0f};
const Vec4 kLeafGreen{0.2f, 0.5f, 0.22f, 1.0f};
const Vec4 kPropPink{1.0f, 0.3f, 0.6f, 1.0f};

// The asphalt sits a hair above the deck's top: two faces in one plane would flicker.
constexpr float kAsphaltLift = 0.01f;
constexpr float kAsphaltThickness = 0.04f;
// The stunt tracks' bends overlap their boxes this much so no seam shows on the outside.
constexpr float kSegmentOverlap = 0.25f;

Piece Box(Vec3 position, Vec3 size, Vec4 color, float yaw = 0.0f) {
  Piece piece;
  piece.pose.position = position;
  piece.pose.rotation = {0.0f, yaw, 0.0f};
  piece.size = size;
  piece.color = color;
  piece.group = 0;
  return piece;
}

Piece Asphalt(Vec3 centre, float width, float length, float yaw = 0.0f) {
  Piece skin = Box(centre + Vec3(0.0f, kAsphaltLift, 0.0f), {width, kAsphaltThickness, length},
                   kAsphalt, yaw);
  skin.surface = "Road";
  return skin;
}

// A length of raised road whose top is at `centre`: the deck and its asphalt.
void AddRoad(PaletteStamp& stamp, Vec3 centre, float width, float length, float yaw) {
  const float depth = EditorPalette::kDeckDepth;
  stamp.pieces.push_back(
      Box(centre - Vec3(0.0f, depth * 0.5f, 0.0f), {width, depth, length}, kDeckSide, yaw));
  stamp.pieces.push_back(Asphalt(centre, width - EditorPalette::kAsphaltInset, length, yaw));
}

Volume Trigger(Vec3 position, Vec3 size) {
  Volume volume;
  volume.pose.position = position;
  volume.size = size;
  return volume;
}

PaletteStamp Straight(float) {
  PaletteStamp stamp;
  stamp.joinsRoad = true;
  AddRoad(stamp, Vec3(0.0f), EditorPalette::kRoadWidth, EditorPalette::kStraightLength, 0.0f);
  return stamp;
}

// A bend as chords of its arc, entered along +z at the origin and then moved so the origin is
// half way between its two ends. `side` is +1 for a right turn, -1 for a left one.
PaletteStamp Bend(float side) {
  PaletteStamp stamp;
  stamp.joinsRoad = true;
  const float radius = EditorPalette::kBendRadius;
  const int count = EditorPalette::kBendSegments;
  const float step = EditorPalette::kBendDegrees / static_cast<float>(count);
  const auto onArc = [&](float degrees) {
    const float a = degrees * engine::kDegToRad;
    return Vec3(side * radius * (1.0f - std::cos(a)), 0.0f, radius * std::sin(a));
  };
  const Vec3 middle = (onArc(0.0f) + onArc(EditorPalette::kBendDegrees)) * 0.5f;
  for (int i = 0; i < count; ++i) {
    const Vec3 a = onArc(step * static_cast<float>(i));
    const Vec3 b = onArc(step * static_cast<float>(i + 1));
    const float yaw = side * step * (static_cast<float>(i) + 0.5f);
    // Only the bend's inner joints overlap; its two ends stay square with the road they meet.
    const float back = i == 0 ? 0.0f : kSegmentOverlap;
    const float ahead = i + 1 == count ? 0.0f : kSegmentOverlap;
    const Vec3 centre = (a + b) * 0.5f + Yawed({0.0f, 0.0f, (ahead - back) * 0.5f}, yaw);
    AddRoad(stamp, centre - middle, EditorPalette::kRoadWidth, glm::length(b - a) + back + ahead,
            yaw);
  }
  return stamp;
}

// Level 0's big ramp on a block of deck: 3 m up over 16 m, its foot at the road behind.
PaletteStamp Ramp(float roadWidth) {
  PaletteStamp stamp;
  stamp.joinsRoad = true;
  constexpr float kRise = 3.0f, kRun = 16.0f;
  Piece ramp = Box({0.0f, kRise * 0.5f, 0.0f},
                   {roadWidth - EditorPalette::kAsphaltInset, kRise, kRun}, kRampYellow);
  ramp.kind = LevelData::PieceKind::Ramp;
  ramp.surface = "Road";
  stamp.pieces.push_back(ramp);
  const float depth = EditorPalette::kDeckDepth;
  stamp.pieces.push_back(Box({0.0f, -depth * 0.5f, 0.0f}, {roadWidth, depth, kRun}, kDeckSide));
  return stamp;
}

// The stunt tracks' small ramp, laid on the road.
PaletteStamp Kicker(float roadWidth) {
  PaletteStamp stamp;
  constexpr float kRise = 0.5f, kRun = 6.0f, kInset = 1.2f;
  Piece kicker = Box({0.0f, kRise * 0.5f, 0.0f}, {roadWidth - kInset, kRise, kRun}, kRampYellow);
  kicker.kind = LevelData::PieceKind::Ramp;
  kicker.surface = "Road";
  kicker.group = -1;
  stamp.pieces.push_back(kicker);
  return stamp;
}

// The mega ramps' landing deck: wider than the road, with painted edges.
PaletteStamp Deck(float) {
  PaletteStamp stamp;
  stamp.joinsRoad = true;
  const float width = EditorPalette::kLandingDeckWidth;
  const float length = EditorPalette::kLandingDeckLength;
  AddRoad(stamp, Vec3(0.0f), width, length, 0.0f);
  constexpr float kEdgeWidth = 0.5f, kEdgeHeight = 0.3f;
  for (const float sign : {-1.0f, 1.0f}) {
    Piece edge = Box({sign * (width - kEdgeWidth) * 0.5f, kEdgeHeight * 0.5f, 0.0f},
                     {kEdgeWidth, kEdgeHeight, length}, kEdgeOrange);
    edge.surface = "Road";
    stamp.pieces.push_back(edge);
  }
  return stamp;
}

PaletteStamp Gate(float roadWidth, bool finish) {
  PaletteStamp stamp;
  stamp.checkpoints.push_back(Trigger({0.0f, 2.5f, 0.0f}, {roadWidth, 5.0f, 1.5f}));
  stamp.finish = finish;
  return stamp;
}

// A hammer hung from a gantry over the road, as on level 8: posts beside the road and a beam
// high over it, so the road under the swing stays clear.
PaletteStamp Hammer(float roadWidth) {
  PaletteStamp stamp;
  LevelData::Hammer hammer;
  hammer.pivot = {0.0f, 15.5f, 0.0f};
  hammer.length = 13.8f;
  hammer.swing = 55.0f;
  hammer.period = 3.0f;
  stamp.hammers.push_back(hammer);
  constexpr float kPostHeight = 16.5f, kPostOut = 0.8f, kBar = 0.5f;
  for (const float sign : {-1.0f, 1.0f})
    stamp.pieces.push_back(Box({sign * (roadWidth * 0.5f + kPostOut), kPostHeight * 0.5f, 0.0f},
                               {kBar, kPostHeight, kBar}, kGantryGrey));
  stamp.pieces.push_back(Box({0.0f, kPostHeight - kBar * 0.5f, 0.0f},
                             {roadWidth + 2.0f * kPostOut + 1.0f, kBar, kBar}, kGantryGrey));
  return stamp;
}

PaletteStamp CoinArea(float roadWidth) {
  PaletteStamp stamp;
  LevelData::CoinArea area;
  area.volume = Trigger({0.0f, 2.0f, 0.0f}, {roadWidth, 4.0f, 8.0f});
  for (const float z : {-2.5f, 0.0f, 2.5f}) area.coins.push_back({0.0f, 1.2f, z});
  stamp.coinAreas.push_back(area);
  return stamp;
}

PaletteStamp Tower(float) {
  PaletteStamp stamp;
  Piece tower = Box({0.0f, 15.0f, 0.0f}, {12.0f, 30.0f, 12.0f}, kTowerGrey);
  Piece roof = Box({0.0f, 31.5f, 0.0f}, {7.2f, 3.0f, 7.2f}, kRoofWhite);
  for (Piece* piece : {&tower, &roof}) piece->solid = false;
  stamp.pieces = {tower, roof};
  return stamp;
}

PaletteStamp Tree(float) {
  PaletteStamp stamp;
  Piece trunk = Box({0.0f, 1.5f, 0.0f}, {0.6f, 3.0f, 0.6f}, kTrunkBrown);
  Piece crown = Box({0.0f, 5.25f, 0.0f}, {3.6f, 4.5f, 3.6f}, kLeafGreen);
  for (Piece* piece : {&trunk, &crown}) {
    piece->kind = LevelData::PieceKind::Cylinder;
    piece->solid = false;
  }
  stamp.pieces = {trunk, crown};
  return stamp;
}

struct Maker {
  PaletteEntry entry;
  std::function<PaletteStamp(float roadWidth)> make;
};

const std::vector<Maker>& Makers() {
  static const std::vector<Maker> makers = {
      {{"straight", "STRAIGHT"}, Straight},
      {{"bend-left", "BEND LEFT"}, [](float) { return Bend(-1.0f); }},
      {{"bend-right", "BEND RIGHT"}, [](float) { return Bend(1.0f); }},
      {{"ramp", "RAMP"}, Ramp},
      {{"kicker", "KICKER", true}, Kicker},
      {{"deck", "DECK"}, Deck},
      {{"checkpoint", "CHECKPOINT", true}, [](float w) { return Gate(w, false); }},
      {{"finish", "FINISH", true}, [](float w) { return Gate(w, true); }},
      {{"reset-point", "RESET POINT", true},
       [](float w) {
         PaletteStamp stamp;
         stamp.resetPoints.push_back(Trigger({0.0f, 2.0f, 0.0f}, {w, 4.0f, 3.0f}));
         return stamp;
       }},
      {{"coin", "COIN", true},
       [](float) {
         PaletteStamp stamp;
         stamp.coins.push_back({0.0f, 1.2f, 0.0f});
         return stamp;
       }},
      {{"coin-area", "COIN AREA", true}, CoinArea},
      {{"hammer", "HAMMER", true}, Hammer},
      {{"fail-zone", "FAIL ZONE", true},
       [](float) {
         PaletteStamp stamp;
         stamp.failZones.push_back(Trigger({0.0f, 1.0f, 0.0f}, {0.9f, 2.0f, 6.0f}));
         return stamp;
       }},
      {{"fall-zone", "FALL ZONE"},
       [](float) {
         // Well under the deck's foot, and as wide as level 8's: a course of several turns.
         PaletteStamp stamp;
         stamp.fallZones.push_back(Trigger({0.0f, -7.0f, 0.0f}, {600.0f, 2.0f, 600.0f}));
         return stamp;
       }},
      {{"stunt-zone", "STUNT ZONE", true},
       [](float w) {
         PaletteStamp stamp;
         stamp.autoStunts.push_back({Trigger({0.0f, 2.0f, 0.0f}, {w, 4.0f, 2.0f}), "Flip360"});
         return stamp;
       }},
      {{"orbiting-prop", "ORBITING PROP", true},
       [](float) {
         PaletteStamp stamp;
         stamp.orbitingProps.push_back({{0.0f, 3.0f, 0.0f}, 6.0f, Vec3(0.8f), kPropPink});
         return stamp;
       }},
      {{"scenery-tower", "TOWER"}, Tower},
      {{"scenery-tree", "TREE"}, Tree},
  };
  return makers;
}

}  // namespace

const std::vector<PaletteEntry>& EditorPalette::Entries() {
  static const std::vector<PaletteEntry> entries = [] {
    std::vector<PaletteEntry> list;
    for (const Maker& maker : Makers()) list.push_back(maker.entry);
    return list;
  }();
  return entries;
}

const PaletteEntry* EditorPalette::Find(const std::string& id) {
  for (const Maker& maker : Makers())
    if (maker.entry.id == id) return &maker.entry;
  return nullptr;
}

std::optional<PaletteStamp> EditorPalette::Stamp(const std::string& id, float roadWidth) {
  for (const Maker& maker : Makers())
    if (maker.entry.id == id) return maker.make(roadWidth);
  return std::nullopt;
}

}  // namespace content
