#include "content/editor/level_checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "content/editor/level_writer.h"
#include "content/editor/piece_shape.h"
#include "content/levels/level_parser.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using Piece = LevelData::Piece;

// The item a parser message's JSON path is about, e.g. "/pieces/3/size" is piece 3. Level-wide
// values (the time, the number) are put on the start.
ItemRef ItemOfPath(const std::string& path) {
  static const std::unordered_map<std::string, ItemKind> kLists = {
      {"pieces", ItemKind::Piece},           {"checkpoints", ItemKind::Checkpoint},
      {"resetPoints", ItemKind::ResetPoint}, {"coins", ItemKind::Coin},
      {"coinAreas", ItemKind::CoinArea},     {"fallZones", ItemKind::FallZone},
      {"failZones", ItemKind::FailZone},     {"hammers", ItemKind::Hammer},
      {"autoStunts", ItemKind::AutoStunt},   {"orbitingProps", ItemKind::OrbitingProp}};
  const size_t listEnd = path.find('/', 1);
  if (path.size() < 2 || listEnd == std::string::npos) return {ItemKind::Start, 0};
  const auto list = kLists.find(path.substr(1, listEnd - 1));
  if (list == kLists.end()) return {ItemKind::Start, 0};
  const size_t indexEnd = path.find('/', listEnd + 1);
  const std::string index = path.substr(listEnd + 1, indexEnd - listEnd - 1);
  if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos)
    return {ItemKind::Start, 0};
  return {list->second, std::stoi(index)};
}

// What the parser would say of the level as a file, on the item it names.
std::optional<LevelProblem> ParserProblem(const LevelData& level) {
  const std::string file = "level_" + std::to_string(level.number) + ".json";
  const LevelParseResult read = LevelParser::Parse(LevelWriter::ToJson(level), file);
  if (read.ok()) return std::nullopt;
  // "level_100.json: /pieces/3/size: every size must be greater than 0"
  std::string rest = read.error.substr(std::min(read.error.size(), file.size() + 2));
  const size_t colon = rest.find(": ");
  if (rest.rfind('/', 0) != 0 || colon == std::string::npos) return LevelProblem{{}, rest};
  return LevelProblem{ItemOfPath(rest.substr(0, colon)), rest.substr(colon + 2)};
}

// The solid pieces binned by the ground cells their outlines cover, so a question about one
// place looks at a few pieces and not all of them.
class PieceGrid {
 public:
  static constexpr float kCell = 8.0f;

  explicit PieceGrid(const std::vector<Piece>& pieces) {
    seen_.assign(pieces.size(), 0);
    outlines_.resize(pieces.size());
    solid_.assign(pieces.size(), false);
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (!pieces[i].solid) continue;
      solid_[i] = true;
      outlines_[i] = PieceShape::Of(pieces[i]);
      const engine::Vec4 b = outlines_[i].Bounds();
      const long x0 = Cell(b.x), x1 = Cell(b.z), z0 = Cell(b.y), z1 = Cell(b.w);
      // A vast slab (an arena floor) would fill thousands of cells: keep it aside.
      if ((x1 - x0 + 1) * (z1 - z0 + 1) > 4096) {
        everywhere_.push_back(i);
        continue;
      }
      for (long x = x0; x <= x1; ++x)
        for (long z = z0; z <= z1; ++z) cells_[Key(x, z)].push_back(i);
    }
  }

  const Footprint& Outline(size_t i) const { return outlines_[i]; }
  bool Solid(size_t i) const { return solid_[i]; }

  // Every solid piece whose outline may reach within `margin` of the bounds, once each.
  template <typename Visit>
  void Near(engine::Vec4 bounds, float margin, Visit visit) const {
    ++stamp_;
    const auto once = [&](size_t i) {
      if (seen_[i] == stamp_) return;
      seen_[i] = stamp_;
      visit(i);
    };
    for (const size_t i : everywhere_) once(i);
    for (long x = Cell(bounds.x - margin); x <= Cell(bounds.z + margin); ++x)
      for (long z = Cell(bounds.y - margin); z <= Cell(bounds.w + margin); ++z) {
        const auto cell = cells_.find(Key(x, z));
        if (cell != cells_.end())
          for (const size_t i : cell->second) once(i);
      }
  }

  template <typename Visit>
  void At(Vec2 point, Visit visit) const {
    Near({point.x, point.y, point.x, point.y}, 0.0f, [&](size_t i) {
      if (outlines_[i].Contains(point)) visit(i);
    });
  }

 private:
  static long Cell(float metres) { return static_cast<long>(std::floor(metres / kCell)); }
  static long long Key(long x, long z) {
    return (static_cast<long long>(x) << 32) ^ (z & 0xffffffff);
  }

  std::vector<Footprint> outlines_;
  std::vector<bool> solid_;
  std::unordered_map<long long, std::vector<size_t>> cells_;
  std::vector<size_t> everywhere_;
  mutable std::vector<unsigned> seen_;
  mutable unsigned stamp_ = 0;
};

// The heights a bike can ride on a piece: a box's top, a ramp's whole slope.
float Lowest(const Piece& p) {
  return p.kind == LevelData::PieceKind::Ramp ? PieceShape::Bottom(p) : PieceShape::Top(p);
}

// Which pieces the bike can get to from which: the course as a graph.
class CourseGraph {
 public:
  CourseGraph(const std::vector<Piece>& pieces, const PieceGrid& grid)
      : pieces_(pieces), grid_(grid), next_(pieces.size()) {
    for (size_t a = 0; a < pieces.size(); ++a) {
      if (!grid.Solid(a)) continue;
      AddTouching(a);
      // Every ramp is a jump; a drop is off the end of a road's top (its deck is below it).
      if (pieces[a].kind == LevelData::PieceKind::Ramp)
        AddLandings(a, LevelChecks::kJumpReachMetres, 1.0f,
                    PieceShape::Top(pieces[a]) + LevelChecks::kJumpRiseMetres, {1.0f});
      else if (pieces[a].kind == LevelData::PieceKind::Box && !pieces[a].surface.empty())
        AddLandings(a, LevelChecks::kDropReachMetres, 2.0f,
                    PieceShape::Top(pieces[a]) - LevelChecks::kDropMetres, {1.0f, -1.0f});
    }
  }

  // Every piece reachable from the given ones.
  std::vector<bool> From(const std::vector<size_t>& starts) const {
    std::vector<bool> reached(pieces_.size(), false);
    std::vector<size_t> todo = starts;
    for (const size_t s : starts) reached[s] = true;
    while (!todo.empty()) {
      const size_t a = todo.back();
      todo.pop_back();
      for (const size_t b : next_[a])
        if (!reached[b]) {
          reached[b] = true;
          todo.push_back(b);
        }
    }
    return reached;
  }

 private:
  // Footprints that touch, where the other piece's lowest ride height is within a step of
  // this one's highest: rolling on, or down off a ledge. A ramp is ridden on only at its foot:
  // its lip and sides are walls.
  void AddTouching(size_t a) {
    constexpr float kTouchMetres = 0.3f;
    const float highest = PieceShape::Top(pieces_[a]);
    grid_.Near(grid_.Outline(a).Bounds(), kTouchMetres, [&](size_t b) {
      if (b == a || Lowest(pieces_[b]) > highest + LevelChecks::kStepMetres ||
          !grid_.Outline(a).Touches(grid_.Outline(b), kTouchMetres))
        return;
      if (pieces_[b].kind == LevelData::PieceKind::Ramp &&
          !grid_.Outline(a).Contains(Foot(b), kTouchMetres))
        return;
      next_[a].push_back(b);
    });
  }

  Vec2 Foot(size_t ramp) const {
    const Piece& p = pieces_[ramp];
    return Ground(p.pose.position - Yawed({0.0f, 0.0f, p.size.z * 0.5f}, p.pose.rotation.y));
  }

  // Pieces under the line ahead of an end of piece `a`, at most `ceiling` high: where a bike
  // leaving that end comes down. `directions` picks the ends (+1 its front, -1 its back). An
  // end where the road goes on at its height is no launch and is passed over.
  void AddLandings(size_t a, float reach, float step, float ceiling,
                   std::initializer_list<float> directions) {
    // A gap a wheel spans is ridden across to a top as high as a step.
    const float hopCeiling =
        std::max(ceiling, PieceShape::Top(pieces_[a]) + LevelChecks::kStepMetres);
    const Piece& p = pieces_[a];
    const float yaw = p.pose.rotation.y;
    const float top = PieceShape::Top(p);
    for (const float direction : directions) {
      const Vec2 ahead = Ground(Yawed({0.0f, 0.0f, direction}, yaw));
      const Vec2 across = Ground(Yawed({1.0f, 0.0f, 0.0f}, yaw));
      const Vec2 end = Ground(p.pose.position) + ahead * (p.size.z * 0.5f);
      bool roadGoesOn = false;
      grid_.At(end + ahead * 0.5f, [&](size_t b) {
        roadGoesOn = roadGoesOn ||
                     (b != a && std::fabs(PieceShape::SurfaceAt(pieces_[b], end + ahead * 0.5f) -
                                          top) < LevelChecks::kStepMetres);
      });
      if (roadGoesOn && p.kind != LevelData::PieceKind::Ramp) continue;
      for (float d = 0.5f; d <= reach; d += d < LevelChecks::kHopMetres ? 0.5f : step) {
        const float highest = d <= LevelChecks::kHopMetres ? hopCeiling : ceiling;
        for (const float side : {-0.35f, 0.0f, 0.35f})
          grid_.At(end + ahead * d + across * (side * p.size.x), [&](size_t b) {
            if (b != a && PieceShape::Top(pieces_[b]) <= highest) next_[a].push_back(b);
          });
      }
    }
  }

  const std::vector<Piece>& pieces_;
  const PieceGrid& grid_;
  std::vector<std::vector<size_t>> next_;
};

std::string GateName(const LevelData& level, size_t gate) {
  return gate + 1 == level.checkpoints.size() ? "the finish"
                                              : "checkpoint " + std::to_string(gate + 1);
}

// The pieces a point stands on: their ride surface under it, from `below` under to `above`
// over the point.
std::vector<size_t> Supports(const std::vector<Piece>& pieces, const PieceGrid& grid, Vec3 point,
                             float below, float above) {
  std::vector<size_t> found;
  grid.At(Ground(point), [&](size_t i) {
    const float surface = PieceShape::SurfaceAt(pieces[i], Ground(point));
    if (surface >= point.y - below && surface <= point.y + above) found.push_back(i);
  });
  return found;
}

// The ramps a point over a gap is on the jump from: ahead of the lip, in line with the ramp,
// at a height the bike flies at. A gate there is passed in the air.
std::vector<size_t> JumpsOver(const std::vector<Piece>& pieces, const PieceGrid& grid, Vec3 point) {
  constexpr float kAsideMetres = 1.0f, kFlightMetres = 5.0f;
  std::vector<size_t> ramps;
  bool overGap = true;
  grid.At(Ground(point),
          [&](size_t i) { overGap = overGap && PieceShape::Top(pieces[i]) > point.y; });
  if (!overGap) return ramps;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    if (!grid.Solid(i) || p.kind != LevelData::PieceKind::Ramp) continue;
    const Vec3 local = Unyawed(point - p.pose.position, p.pose.rotation.y);
    const float beyondLip = local.z - p.size.z * 0.5f;
    if (beyondLip > 0.0f && beyondLip <= LevelChecks::kJumpReachMetres &&
        std::fabs(local.x) <= p.size.x * 0.5f + kAsideMetres &&
        point.y >= PieceShape::Bottom(p) - LevelChecks::kGateHeightMetres &&
        point.y <= PieceShape::Top(p) + kFlightMetres)
      ramps.push_back(i);
  }
  return ramps;
}

void CheckCourse(const LevelData& level, const PieceGrid& grid,
                 std::vector<LevelProblem>& problems) {
  const CourseGraph graph(level.pieces, grid);
  std::vector<size_t> from = Supports(level.pieces, grid, level.start.position, 2.5f, 0.5f);
  std::string fromName = "the start";
  if (from.empty()) {
    problems.push_back({{ItemKind::Start, 0}, "the start is not on the course"});
    return;
  }
  for (size_t g = 0; g < level.checkpoints.size(); ++g) {
    const LevelData::Volume& gate = level.checkpoints[g];
    const Vec3 foot = gate.pose.position - Vec3(0.0f, gate.size.y * 0.5f, 0.0f);
    std::vector<size_t> under =
        Supports(level.pieces, grid, foot, LevelChecks::kGateHeightMetres, gate.size.y * 0.5f);
    if (under.empty()) under = JumpsOver(level.pieces, grid, foot);
    const ItemRef ref{ItemKind::Checkpoint, static_cast<int>(g)};
    if (under.empty()) {
      problems.push_back({ref, GateName(level, g) + " is not over the course"});
      continue;
    }
    const std::vector<bool> reached = graph.From(from);
    if (std::none_of(under.begin(), under.end(), [&](size_t i) { return reached[i]; }))
      problems.push_back({ref, GateName(level, g) + " cannot be reached from " + fromName});
    from = under;
    fromName = GateName(level, g);
  }
}

// A solid piece three quarters of whose inside is inside another, bigger one: one of the two is
// surely misplaced (the pieces of one group are laid to overlap and are left alone).
void CheckOverlaps(const LevelData& level, const PieceGrid& grid,
                   std::vector<LevelProblem>& problems) {
  const auto volume = [](const Piece& p) { return p.size.x * p.size.y * p.size.z; };
  for (size_t a = 0; a < level.pieces.size(); ++a) {
    if (!grid.Solid(a)) continue;
    const Piece& pa = level.pieces[a];
    std::vector<Vec3> inside;
    for (const float x : {-0.4f, 0.0f, 0.4f})
      for (const float y : {-0.4f, 0.0f, 0.4f})
        for (const float z : {-0.4f, 0.0f, 0.4f}) {
          const Vec3 point = pa.pose.position + Yawed(Vec3(x, y, z) * pa.size, pa.pose.rotation.y);
          if (PieceShape::Contains(pa, point)) inside.push_back(point);
        }
    bool reported = false;
    grid.Near(grid.Outline(a).Bounds(), 0.0f, [&](size_t b) {
      const Piece& pb = level.pieces[b];
      if (reported || b == a || volume(pb) < volume(pa) || (pa.group >= 0 && pa.group == pb.group))
        return;
      const auto held = std::count_if(inside.begin(), inside.end(),
                                      [&](const Vec3& p) { return PieceShape::Contains(pb, p); });
      if (!inside.empty() && held * 4 > static_cast<long>(inside.size()) * 3) {
        problems.push_back({{ItemKind::Piece, static_cast<int>(a)},
                            "this piece is mostly inside piece " + std::to_string(b + 1)});
        reported = true;
      }
    });
  }
}

bool Buried(const LevelData& level, const PieceGrid& grid, Vec3 coin) {
  bool buried = false;
  grid.At(Ground(coin),
          [&](size_t i) { buried = buried || PieceShape::Contains(level.pieces[i], coin); });
  return buried;
}

void CheckCoins(const LevelData& level, const PieceGrid& grid,
                std::vector<LevelProblem>& problems) {
  for (size_t i = 0; i < level.coins.size(); ++i)
    if (Buried(level, grid, level.coins[i]))
      problems.push_back({{ItemKind::Coin, static_cast<int>(i)}, "this coin is inside a piece"});
  for (size_t i = 0; i < level.coinAreas.size(); ++i)
    for (const Vec3& coin : level.coinAreas[i].coins)
      if (Buried(level, grid, coin)) {
        problems.push_back(
            {{ItemKind::CoinArea, static_cast<int>(i)}, "a coin of this area is inside a piece"});
        break;
      }
}

}  // namespace

std::vector<LevelProblem> LevelChecks::Run(const LevelData& level) {
  std::vector<LevelProblem> problems;
  const bool noGates = level.IsRegular() && level.checkpoints.empty();
  if (noGates)
    problems.push_back(
        {{ItemKind::Start, 0}, "no finish: place a FINISH gate at the end of the course"});
  if (auto parsed = ParserProblem(level);
      parsed && !(noGates && parsed->message.find("\"checkpoints\"") != std::string::npos))
    problems.push_back(std::move(*parsed));
  const PieceGrid grid(level.pieces);
  if (level.IsRegular()) CheckCourse(level, grid, problems);
  CheckOverlaps(level, grid, problems);
  CheckCoins(level, grid, problems);
  return problems;
}

}  // namespace content
