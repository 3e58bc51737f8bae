// EditorPalette: every kind of thing the editor can place, and the default shape of each.
//
// Each entry lays out its items in its own frame: the origin is where the player placed it, on
// the top of the road there, the course running along +z. The sizes follow the shipped levels:
// the stunt tracks' road (a 5 m deck, 8 m deep, its asphalt 4.2 m wide), their bends (45 degrees
// of a 32 m radius laid as short boxes), level 0's big ramp and the stunt tracks' kickers, gates
// as wide as the road they stand on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/levels/level_data.h"

namespace content {

struct PaletteEntry {
  std::string id;
  std::string label;  // shown on the editor's button
  // Placed on the top of the road under the point, and as wide as that road (gates, kickers,
  // coins, zones, hammers); the rest is placed at the point itself.
  bool standsOnRoad = false;
};

// What one entry places, in the entry's own frame. Pieces in `pieces` that belong together
// (a deck and its asphalt, a bend's boxes) share group 0; the document gives them a group of
// their own when placing.
struct PaletteStamp {
  std::vector<LevelData::Piece> pieces;
  std::vector<LevelData::Volume> checkpoints;
  bool finish = false;  // the checkpoint is the finish: placed last
  std::vector<LevelData::Volume> resetPoints;
  std::vector<engine::Vec3> coins;
  std::vector<LevelData::CoinArea> coinAreas;
  std::vector<LevelData::Volume> fallZones;
  std::vector<LevelData::Volume> failZones;
  std::vector<LevelData::Hammer> hammers;
  std::vector<LevelData::AutoStunt> autoStunts;
  std::vector<LevelData::OrbitingProp> orbitingProps;
  // Road pieces join the open end of the road they are placed beside.
  bool joinsRoad = false;
};

class EditorPalette {
 public:
  static const std::vector<PaletteEntry>& Entries();
  static const PaletteEntry* Find(const std::string& id);  // null for an unknown id
  static bool Has(const std::string& id) { return Find(id) != nullptr; }
  // The entry's items for a road `roadWidth` metres wide (the deck under the place, or the
  // stunt tracks' 5 m); nothing for an unknown id.
  static std::optional<PaletteStamp> Stamp(const std::string& id, float roadWidth);

  static constexpr float kRoadWidth = 5.0f;         // the stunt tracks' deck
  static constexpr float kAsphaltInset = 0.8f;      // the asphalt is this much narrower
  static constexpr float kDeckDepth = 8.0f;         // how far a deck reaches down
  static constexpr float kStraightLength = 10.0f;   // four of the stunt tracks' slabs
  static constexpr float kBendDegrees = 45.0f;      // two make a stunt track's corner
  static constexpr float kBendRadius = 32.0f;       // level 8's turns
  static constexpr int kBendSegments = 6;           // 7.5 degrees each: no visible kinks
  static constexpr float kLandingDeckWidth = 8.0f;  // the mega ramps' decks
  static constexpr float kLandingDeckLength = 20.0f;
};

}  // namespace content
