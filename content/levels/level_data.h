// LevelData: everything a level file describes, as plain values, before any scene object exists.
//
// The parser fills it and checks it; the builder turns it into scene objects. Keeping the two
// apart lets a bad file be rejected without touching a scene, and lets the menu ask which levels
// are playable without building any of them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/ride/star_rating.h"

namespace content {

struct LevelData {
  enum class PieceKind { Box, Ramp, Cylinder };

  struct Pose {
    engine::Vec3 position{0.0f};
    engine::Vec3 rotation{0.0f};  // Euler angles in degrees

    bool operator==(const Pose&) const = default;
  };

  // One solid part of the course or of the scenery.
  struct Piece {
    PieceKind kind = PieceKind::Box;
    Pose pose;
    // Box and ramp: width, height, length; cylinder: diameter, height, diameter.
    engine::Vec3 size{1.0f};
    engine::Vec4 color{1.0f};
    // The piece's kind of ground, one of GroundSurfaces' tags, which the bike's surface effects
    // look for; empty: untagged (no tyre sound or dust on it).
    std::string surface;
    // Scenery is drawn but not solid, so the skyline costs no physics.
    bool solid = true;
    // Pieces sharing a group (>= 0) are one thing to the editor: a bend laid as several boxes
    // moves, turns and deletes as one. -1: on its own.
    int group = -1;

    bool operator==(const Piece&) const = default;
  };

  // A box-shaped trigger volume: checkpoints, reset points, zones.
  struct Volume {
    Pose pose;
    engine::Vec3 size{1.0f};

    bool operator==(const Volume&) const = default;
  };

  struct CoinArea {
    Volume volume;
    std::vector<engine::Vec3> coins;

    bool operator==(const CoinArea&) const = default;
  };

  struct Hammer {
    engine::Vec3 pivot{0.0f};
    float yaw = 0.0f;     // heading of the track it guards; it swings across it
    float length = 4.0f;  // pivot to head
    float swing = 60.0f;  // amplitude either side of hanging straight down, degrees
    float period = 3.0f;  // seconds for one full swing there and back
    float phase = 0.0f;   // 0..1 of a period

    bool operator==(const Hammer&) const = default;
  };

  struct AutoStunt {
    Volume volume;
    std::string stunt;  // "Flip360", "Flip180" or "BunnyHop"

    bool operator==(const AutoStunt&) const = default;
  };

  struct OrbitingProp {
    engine::Vec3 center{0.0f};
    // Placed this far east of `center`; once the level runs it circles the ridden bike.
    float radius = 3.0f;
    engine::Vec3 size{1.0f};
    engine::Vec4 color{1.0f};

    bool operator==(const OrbitingProp&) const = default;
  };

  struct Palette {
    engine::Vec4 skyTop{0.25f, 0.45f, 0.8f, 1.0f};
    engine::Vec4 skyHorizon{0.8f, 0.87f, 0.95f, 1.0f};
    engine::Vec4 ground{0.36f, 0.55f, 0.27f, 1.0f};
    engine::Vec4 ambient{0.5f, 0.55f, 0.62f, 1.0f};
    engine::Vec4 sun{1.0f, 0.95f, 0.85f, 1.0f};

    bool operator==(const Palette&) const = default;
  };

  enum class Weather { Clear, Rain };

  // Level numbers below this are regular levels with a course and checkpoints; the first one at
  // or past it is the free-coins arena.
  static constexpr int kRegularLevelCount = 16;
  static constexpr int kFreeCoinsLevel = kRegularLevelCount;
  // Levels made in the editor are numbered from here (this plus the store's slot), so best
  // times, stars and ghosts are kept by number like a shipped level's. They are regular levels.
  static constexpr int kFirstPlayerLevel = 100;
  static constexpr int kPlayerLevelCount = 900;
  static constexpr int kLastPlayerLevel = kFirstPlayerLevel + kPlayerLevelCount - 1;
  // The longest name a level may carry.
  static constexpr size_t kMaxNameChars = 32;

  static bool IsPlayerNumber(int n) { return n >= kFirstPlayerLevel && n <= kLastPlayerLevel; }
  bool IsPlayerLevel() const { return IsPlayerNumber(number); }
  bool IsRegular() const { return number < kRegularLevelCount || IsPlayerLevel(); }

  int number = 0;
  // Shown for a player's level; empty for the shipped ones, whose names come from the menus.
  std::string name;
  float time = 0.0f;
  // The level's own limits for three and two stars; zeros take the shares of `time`.
  StarTimes stars;
  Pose start;
  std::vector<Piece> pieces;
  // In the order they must be passed; the last is the finish.
  std::vector<Volume> checkpoints;
  std::vector<Volume> resetPoints;
  std::vector<engine::Vec3> coins;
  std::vector<CoinArea> coinAreas;
  std::vector<Volume> fallZones;
  std::vector<Volume> failZones;
  std::vector<Hammer> hammers;
  std::vector<AutoStunt> autoStunts;
  std::vector<OrbitingProp> orbitingProps;
  Palette palette;
  Weather weather = Weather::Clear;

  bool operator==(const LevelData&) const = default;
};

}  // namespace content
