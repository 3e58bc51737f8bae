// The shape of every shipped level, checked from its file: the gates can be ridden in order,
// every solid part of the course has a fall zone under it, reset points sit on the course, the
// spots a bike is put back at stand on the road's middle facing along it, and no
// coin is buried in solid geometry. A small faulty course shows that each check catches its
// fault.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <queue>
#include <string>
#include <vector>

#include "content/levels/level_catalogue.h"
#include "content/levels/level_data.h"
#include "engine/core/log.h"

namespace {

using content::LevelData;
using engine::Vec3;

// Takes the translation off first and then undoes the rotation, the exact reverse of ToWorld.
// Lengths are kept, so the result can be compared with half of a size in metres.
Vec3 ToLocal(const LevelData::Pose& pose, const Vec3& world) {
  return glm::inverse(engine::QuatFromEuler(pose.rotation)) * (world - pose.position);
}

Vec3 ToWorld(const LevelData::Pose& pose, const Vec3& local) {
  return pose.position + engine::QuatFromEuler(pose.rotation) * local;
}

// Works in the piece's own frame, so a rotated piece needs no special case. The comparisons are
// strict: a point exactly on a face counts as outside.
bool InsidePiece(const LevelData::Piece& piece, const Vec3& point) {
  const Vec3 l = ToLocal(piece.pose, point);
  const Vec3 half = piece.size / 2.0f;
  if (std::abs(l.y) >= half.y) return false;
  switch (piece.kind) {
    case LevelData::PieceKind::Box:
      return std::abs(l.x) < half.x && std::abs(l.z) < half.z;
    case LevelData::PieceKind::Ramp: {
      if (std::abs(l.x) >= half.x || std::abs(l.z) >= half.z) return false;
      // The slope rises from the bottom at the back to the full height at the front.
      const float surface = -half.y + piece.size.y * (l.z + half.z) / piece.size.z;
      // For a ramp 2 high and 12 long, the slope 4 behind the middle is at -1 + 2 * 2 / 12 =
      // -0.67, and 4 in front of it at -1 + 2 * 10 / 12 = 0.67.
      return l.y < surface;
    }
    case LevelData::PieceKind::Cylinder:
      // Each axis is divided by its own half size, so the test also holds for an oval.
      return std::hypot(l.x / half.x, l.z / half.z) < 1.0f;
  }
  return false;
}

// The piece's footprint contains the point's x and z.
bool OverFootprint(const LevelData::Piece& piece, const Vec3& point) {
  // The point is given the piece's own height before the transform, so how far above or below it
  // lies has no effect. Edges count as inside, and a cylinder is taken as its whole rectangle.
  const Vec3 l = ToLocal(piece.pose, Vec3(point.x, piece.pose.position.y, point.z));
  return std::abs(l.x) <= piece.size.x / 2 && std::abs(l.z) <= piece.size.z / 2;
}

float TopOf(const LevelData::Piece& piece) {
  return piece.pose.position.y + piece.size.y / 2;
}

// The ridden surfaces: solid pieces with a surface tag.
bool IsCourse(const LevelData::Piece& piece) {
  return piece.solid && !piece.surface.empty();
}

// A solid course piece lies under the point, its top at most `maxAbove` metres below it.
bool OnCourse(const LevelData& level, const Vec3& point, float maxAbove) {
  // The top may also be up to 0.5 above the point, so one slightly sunk in the surface still
  // counts. A gate centre at 2.5 over a road top at 0 passes with `maxAbove` 6.
  for (const LevelData::Piece& piece : level.pieces)
    if (IsCourse(piece) && OverFootprint(piece, point) && TopOf(piece) <= point.y + 0.5f &&
        point.y - TopOf(piece) <= maxAbove)
      return true;
  return false;
}

// Distances along the course on a grid of the ridden surfaces, from the start. A bike may cross
// up to `kMaxJump` metres of empty cells in a row (a jump over a gap), never more.
class CourseDistances {
 public:
  static constexpr float kCell = 2.0f;
  static constexpr int kMaxJump = 16;  // cells: 32 m

  // Works in a fixed order: bounds, grid size, cells with ground, distances. `Index` needs
  // `width_` and the cell lookups need `origin_`, so no cell can be marked before both are set.
  explicit CourseDistances(const LevelData& level) {
    // Inverted limits, so the first piece replaces both. `lowest` is needed because `min` of a
    // float is the smallest positive value. With no ridden piece the start alone sets the bounds.
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const LevelData::Piece& piece : level.pieces) {
      if (!IsCourse(piece)) continue;
      // Half the diagonal of the footprint covers the piece at any turn about y. A 6 by 110 road
      // gives about 55.1.
      const float reach = glm::length(Vec3(piece.size.x, 0, piece.size.z)) / 2;
      lo = glm::min(lo, piece.pose.position - Vec3(reach));
      hi = glm::max(hi, piece.pose.position + Vec3(reach));
    }
    // Two spare cells on each side keep the cell range of each piece inside the grid, so the
    // marking loops need no bounds test.
    lo = glm::min(lo, level.start.position) - Vec3(kCell * 2);
    hi = glm::max(hi, level.start.position) + Vec3(kCell * 2);
    origin_ = lo;
    width_ = static_cast<int>((hi.x - lo.x) / kCell) + 1;
    depth_ = static_cast<int>((hi.z - lo.z) / kCell) + 1;
    ground_.assign(static_cast<size_t>(width_ * depth_), false);
    for (const LevelData::Piece& piece : level.pieces) {
      if (!IsCourse(piece)) continue;
      const float reach = glm::length(Vec3(piece.size.x, 0, piece.size.z)) / 2;
      const Vec3 p = piece.pose.position;
      // The range is a bounding square, so each cell still has to pass the footprint test at its
      // centre. Heights are ignored: pieces above one another mark the same cells.
      for (int z = CellZ(p - Vec3(reach)); z <= CellZ(p + Vec3(reach)); ++z)
        for (int x = CellX(p - Vec3(reach)); x <= CellX(p + Vec3(reach)); ++x)
          if (OverFootprint(piece, Centre(x, z))) ground_[Index(x, z)] = true;
    }
    Spread(level.start.position);
  }

  // Metres along the course to the point, or infinity when it cannot be reached.
  float To(const Vec3& point) const {
    const int x = CellX(point), z = CellZ(point);
    // A point can lie outside the grid, so the range test comes before the lookup.
    if (x < 0 || z < 0 || x >= width_ || z >= depth_) return kUnreached;
    return distance_[Index(x, z)];
  }

  static constexpr float kUnreached = std::numeric_limits<float>::infinity();

 private:
  int CellX(const Vec3& p) const { return static_cast<int>((p.x - origin_.x) / kCell); }
  int CellZ(const Vec3& p) const { return static_cast<int>((p.z - origin_.z) / kCell); }
  Vec3 Centre(int x, int z) const {
    return Vec3(origin_.x + (x + 0.5f) * kCell, 0.0f, origin_.z + (z + 0.5f) * kCell);
  }
  size_t Index(int x, int z) const { return static_cast<size_t>(z * width_ + x); }

  // Dijkstra over (cell, empty cells crossed in a row).
  void Spread(const Vec3& start) {
    // One layer for each count of empty cells, 0 to 16. A short way that arrives with much air
    // used up may be unable to land where a longer one can, so each cell keeps a best distance per
    // count. A state is cell * 17 + air.
    const size_t layers = kMaxJump + 1;
    std::vector<float> best(ground_.size() * layers, kUnreached);
    distance_.assign(ground_.size(), kUnreached);
    using Entry = std::pair<float, size_t>;  // distance, state
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const size_t first = Index(CellX(start), CellZ(start)) * layers;
    best[first] = 0.0f;
    open.push({0.0f, first});
    while (!open.empty()) {
      const auto [d, state] = open.top();
      open.pop();
      // An improved state is pushed again instead of being changed in the queue, so outdated
      // entries surface later and are dropped here.
      if (d > best[state]) continue;
      const size_t cell = state / layers;
      const int air = static_cast<int>(state % layers);
      distance_[cell] = std::min(distance_[cell], d);
      const int cx = static_cast<int>(cell % static_cast<size_t>(width_));
      const int cz = static_cast<int>(cell / static_cast<size_t>(width_));
      for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = cx + dx, nz = cz + dz;
          if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= width_ || nz >= depth_) continue;
          const size_t next = Index(nx, nz);
          // Landing sets the count back to 0, so each jump has the full limit.
          const int nextAir = ground_[next] ? 0 : air + 1;
          if (nextAir > kMaxJump) continue;
          const float nd = d + kCell * std::hypot(static_cast<float>(dx), static_cast<float>(dz));
          const size_t nextState = next * layers + static_cast<size_t>(nextAir);
          if (nd < best[nextState]) {
            best[nextState] = nd;
            open.push({nd, nextState});
          }
        }
    }
    // Only ground counts as reached: a point in mid-air is no place to ride to.
    for (size_t i = 0; i < ground_.size(); ++i)
      if (!ground_[i]) distance_[i] = kUnreached;
  }

  Vec3 origin_{0.0f};
  int width_ = 0, depth_ = 0;
  std::vector<bool> ground_;
  std::vector<float> distance_;
};

std::string Where(const Vec3& p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return text;
}

// Distances run from the start, so each gate must be farther along than the last one that passed;
// a gate that fails leaves `previous` alone. A gate in the start's own cell has distance 0 and is
// reported, as is one sharing a cell with the gate before it.
void CheckGatesInOrder(const LevelData& level, std::vector<std::string>& problems) {
  const CourseDistances along(level);
  float previous = 0.0f;
  for (size_t i = 0; i < level.checkpoints.size(); ++i) {
    const Vec3 at = level.checkpoints[i].pose.position;
    const float d = along.To(at);
    const std::string name = "checkpoint " + std::to_string(i) + " at " + Where(at);
    // Being reachable is not enough: the grid ignores height, so OnCourse adds the limit of 6 m
    // above a surface.
    if (d == CourseDistances::kUnreached || !OnCourse(level, at, 6.0f))
      problems.push_back(name + " is not on the course");
    else if (d <= previous)
      problems.push_back(name + " is not ahead of the one before it");
    else
      previous = d;
  }
}

// Tests the middle and the four corners of each solid piece, with or without a surface tag.
// Different zones may catch different points. The middle comes first, so it is the point named
// when several are bare.
void CheckFallZonesUnderCourse(const LevelData& level, std::vector<std::string>& problems) {
  for (size_t i = 0; i < level.pieces.size(); ++i) {
    const LevelData::Piece& piece = level.pieces[i];
    if (!piece.solid) continue;
    const Vec3 h = piece.size / 2.0f;
    for (const Vec3& corner : {Vec3(0, 0, 0), Vec3(-h.x, 0, -h.z), Vec3(h.x, 0, -h.z),
                               Vec3(-h.x, 0, h.z), Vec3(h.x, 0, h.z)}) {
      const Vec3 at = ToWorld(piece.pose, corner);
      bool caught = false;
      for (const LevelData::Volume& zone : level.fallZones) {
        const Vec3 l = ToLocal(zone.pose, Vec3(at.x, zone.pose.position.y, at.z));
        // The zone's top must be below the piece's top: in SmallCourse it is at -5 + 1 = -4 under
        // a road top of 0. Raised to y 1 the zone ends at 2 and no longer counts.
        caught |= std::abs(l.x) <= zone.size.x / 2 && std::abs(l.z) <= zone.size.z / 2 &&
                  zone.pose.position.y + zone.size.y / 2 < TopOf(piece);
      }
      if (!caught) {
        problems.push_back("piece " + std::to_string(i) + " has no fall zone under " + Where(at));
        break;
      }
    }
  }
}

void CheckResetPointsOnCourse(const LevelData& level, std::vector<std::string>& problems) {
  for (size_t i = 0; i < level.resetPoints.size(); ++i)
    if (!OnCourse(level, level.resetPoints[i].pose.position, 6.0f))
      problems.push_back("reset point " + std::to_string(i) + " at " +
                         Where(level.resetPoints[i].pose.position) + " is not on the course");
}

// A bike put back at a gate or a reset point stands at its middle facing its way: that must be
// the road's middle and the way the road runs, or the bike is put back at the edge or facing off
// it. Checked a bike's length ahead along the heading, and to either side of the spot.
void CheckRespawnSpotsFaceAlongTheRoad(const LevelData& level, std::vector<std::string>& problems) {
  constexpr float kAhead = 4.0f;  // metres: a bike's length and a bit
  constexpr float kSide = 1.5f;   // metres either side: the road is wider than that
  auto check = [&](const char* kind, size_t i, const LevelData::Volume& spot) {
    const Vec3 at = spot.pose.position;
    const float yaw = spot.pose.rotation.y * engine::kDegToRad;
    const Vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
    const Vec3 right(forward.z, 0.0f, -forward.x);
    const std::string name = std::string(kind) + " " + std::to_string(i) + " at " + Where(at);
    if (!OnCourse(level, at + forward * kAhead, 6.0f))
      problems.push_back(name + " does not face along the road");
    else if (!OnCourse(level, at + right * kSide, 6.0f) ||
             !OnCourse(level, at - right * kSide, 6.0f))
      problems.push_back(name + " is not on the middle of the road");
  };
  for (size_t i = 0; i + 1 < level.checkpoints.size(); ++i)
    check("checkpoint", i, level.checkpoints[i]);
  for (size_t i = 0; i < level.resetPoints.size(); ++i)
    check("reset point", i, level.resetPoints[i]);
}

void CheckCoinsInTheOpen(const LevelData& level, std::vector<std::string>& problems) {
  // Loose coins and those of the areas are checked alike. A coin inside two overlapping pieces is
  // reported for each.
  std::vector<Vec3> coins = level.coins;
  for (const LevelData::CoinArea& area : level.coinAreas)
    coins.insert(coins.end(), area.coins.begin(), area.coins.end());
  for (const Vec3& coin : coins)
    for (size_t i = 0; i < level.pieces.size(); ++i)
      if (level.pieces[i].solid && InsidePiece(level.pieces[i], coin))
        problems.push_back("coin at " + Where(coin) + " is inside piece " + std::to_string(i));
}

std::vector<std::string> Problems(const LevelData& level) {
  std::vector<std::string> problems;
  if (level.IsRegular()) {
    CheckGatesInOrder(level, problems);
    CheckResetPointsOnCourse(level, problems);
    CheckRespawnSpotsFaceAlongTheRoad(level, problems);
    // The arena is a walled floor on the ground: there is nothing to fall from.
    CheckFallZonesUnderCourse(level, problems);
  }
  CheckCoinsInTheOpen(level, problems);
  return problems;
}

TEST(LevelStructure, EveryShippedLevelLoadsAndHasASoundShape) {
  engine::Log::SetConsoleEnabled(false);
  const content::LevelCatalogue catalogue = content::LevelCatalogue::LoadShipped();
  engine::Log::SetConsoleEnabled(true);
  // The message is evaluated only when the check fails, so `front()` is not called on an empty
  // list.
  EXPECT_TRUE(catalogue.errors().empty()) << catalogue.errors().front();
  for (int number = 0; number <= LevelData::kFreeCoinsLevel; ++number) {
    SCOPED_TRACE("level " + std::to_string(number));
    const LevelData* level = catalogue.Find(number);
    ASSERT_NE(level, nullptr);
    for (const std::string& problem : Problems(*level)) ADD_FAILURE() << problem;
  }
}

// A straight road with a gap to jump, then a second road; gates, reset points and coins are
// placed by each case to show one fault.
LevelData SmallCourse() {
  LevelData level;
  level.number = 3;
  level.time = 60;
  level.start.position = Vec3(0, 0.9f, 0);
  auto road = [&](float z0, float z1) {
    LevelData::Piece piece;
    piece.pose.position = Vec3(0, -0.5f, (z0 + z1) / 2);
    piece.size = Vec3(6, 1, z1 - z0);
    piece.surface = "Road";
    level.pieces.push_back(piece);
  };
  road(-10, 100);
  // About 10 empty cells, within the limit of 16. Moving this road 40 further, as one case does,
  // makes the gap 60 m or 30 cells; the gate at 180 is then still over road but out of reach.
  road(120, 200);  // 20 m gap
  auto volume = [](Vec3 at) {
    LevelData::Volume v;
    v.pose.position = at;
    v.size = Vec3(6, 5, 1.5f);
    return v;
  };
  level.checkpoints = {volume({0, 2.5f, 50}), volume({0, 2.5f, 180})};
  level.resetPoints = {volume({0, 2, 60})};
  level.fallZones = {volume({0, -5, 100})};
  level.fallZones[0].size = Vec3(100, 2, 300);
  level.coins = {{0, 1, 30}, {0, 4, 110}};
  return level;
}

TEST(LevelStructure, TheChecksCatchEachFault) {
  EXPECT_EQ(Problems(SmallCourse()), std::vector<std::string>{});

  struct Case {
    const char* fault;
    void (*spoil)(LevelData&);
    std::string problem;
  };
  const Case cases[] = {
      {"gates swapped", [](LevelData& l) { std::swap(l.checkpoints[0], l.checkpoints[1]); },
       "checkpoint 1 at (0.0, 2.5, 50.0) is not ahead of the one before it"},
      {"gate off the side of the road", [](LevelData& l) { l.checkpoints[0].pose.position.x = 20; },
       "checkpoint 0 at (20.0, 2.5, 50.0) is not on the course"},
      {"gap too wide to jump", [](LevelData& l) { l.pieces[1].pose.position.z += 40; },
       "checkpoint 1 at (0.0, 2.5, 180.0) is not on the course"},
      {"fall zone short of the end",
       [](LevelData& l) {
         l.fallZones[0].pose.position.z = 50;
         l.fallZones[0].size.z = 130;
       },
       "piece 1 has no fall zone under (0.0, -0.5, 160.0)"},
      {"fall zone above the road", [](LevelData& l) { l.fallZones[0].pose.position.y = 1; },
       "piece 0 has no fall zone under (0.0, -0.5, 45.0)"},
      {"reset point in mid-air", [](LevelData& l) { l.resetPoints[0].pose.position.z = 110; },
       "reset point 0 at (0.0, 2.0, 110.0) is not on the course"},
      {"reset point turned across the road",
       [](LevelData& l) { l.resetPoints[0].pose.rotation.y = 90; },
       "reset point 0 at (0.0, 2.0, 60.0) does not face along the road"},
      {"gate at the road's edge", [](LevelData& l) { l.checkpoints[0].pose.position.x = 2.5f; },
       "checkpoint 0 at (2.5, 2.5, 50.0) is not on the middle of the road"},
      {"coin buried in the road", [](LevelData& l) { l.coins[0].y = -0.4f; },
       "coin at (0.0, -0.4, 30.0) is inside piece 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    LevelData level = SmallCourse();
    c.spoil(level);
    const std::vector<std::string> problems = Problems(level);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front(), c.problem);
  }
}

TEST(LevelStructure, ACoinOverARampSlopeIsInTheOpenButUnderItIsBuried) {
  LevelData level = SmallCourse();
  LevelData::Piece ramp;
  ramp.kind = LevelData::PieceKind::Ramp;
  ramp.pose.position = Vec3(0, 1, 90);
  ramp.pose.rotation = Vec3(0, 180, 0);  // faces back towards the start: high end at z 84
  ramp.size = Vec3(6, 2, 12);
  level.pieces.push_back(ramp);
  // Both coins are within the ramp's box, 0.5 above its middle. At z 94 the local z is -4 and the
  // slope is at -0.67, so the coin is in the open; at z 86 they are 4 and 0.67, so it is buried.
  level.coins = {{0, 1.5f, 94}, {0, 1.5f, 86}};
  EXPECT_EQ(Problems(level),
            std::vector<std::string>{"coin at (0.0, 1.5, 86.0) is inside piece 2"});
}

}  // namespace
