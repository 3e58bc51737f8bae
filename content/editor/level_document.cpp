/*
 * Holds a level being edited and changes it one undoable step at a time. Edits run through Apply,
 * which works on a copy, keeps the level before it for Undo and drops the cached problems. Place
 * turns a palette entry into a stamp of items, fits it to the road and appends it; Move, Rotate
 * and Delete use PiecesOf to carry along the pieces that belong to an item; the two ItemAt
 * functions find the item under a point or a ray. An ItemRef is only a kind and an index, so after
 * a Delete, an Undo or a Redo an older ref can mean another item.
 */
#include "content/editor/level_document.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/editor/editor_palette.h"
#include "content/editor/level_checks.h"
#include "content/editor/piece_shape.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using Piece = LevelData::Piece;
using Volume = LevelData::Volume;

// The nearest multiple of `step`, which must not be zero; halves go away from zero. With a step of
// 5, 7 gives 5 and 8 gives 10.
float Snap(float value, float step) {
  return std::round(value / step) * step;
}

Vec3 SnapToGrid(Vec3 v) {
  const float g = LevelDocument::kGridMetres;
  return {Snap(v.x, g), Snap(v.y, g), Snap(v.z, g)};
}

// Into (-180, 180], so turning round and round never grows the numbers in the file.
float WrapYaw(float degrees) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270 becomes
  // -90, and -180 becomes 180. The last line turns the -0 that -360 leaves into a plain 0.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped > 180.0f) wrapped -= 360.0f;
  if (wrapped <= -180.0f) wrapped += 360.0f;
  return wrapped == 0.0f ? 0.0f : wrapped;
}

// An end of a road piece where another can join: the middle of its end edge on the road's top,
// and the way out of the piece there.
struct RoadEnd {
  Vec3 point;
  Vec2 outward;
};

// The thin slabs that count as road surface for joining. A thicker box tagged "Road" offers no
// ends.
bool IsAsphalt(const Piece& p) {
  return p.solid && p.kind == LevelData::PieceKind::Box && p.surface == "Road" && p.size.y <= 0.15f;
}
bool IsBigRamp(const Piece& p) {
  return p.solid && p.kind == LevelData::PieceKind::Ramp && p.surface == "Road" && p.size.y >= 1.0f;
}

// A piece's length runs along its own z axis, so `ahead` reaches from its centre to the middle of
// its far edge. An 8 m slab at the origin with no yaw has ends at z = 4 and z = -4, facing away
// from each other. Pieces that are neither asphalt nor a big ramp add nothing.
void AddEnds(const Piece& p, std::vector<RoadEnd>& ends) {
  const float yaw = p.pose.rotation.y;
  const Vec3 ahead = Yawed({0.0f, 0.0f, p.size.z * 0.5f}, yaw);
  if (IsAsphalt(p)) {
    const Vec3 top = p.pose.position + Vec3(0.0f, p.size.y * 0.5f, 0.0f);
    ends.push_back({top + ahead, glm::normalize(Ground(ahead))});
    ends.push_back({top - ahead, -glm::normalize(Ground(ahead))});
  } else if (IsBigRamp(p)) {  // only its foot: the lip is where the bike leaves the road
    ends.push_back({p.pose.position - ahead - Vec3(0.0f, p.size.y * 0.5f, 0.0f),
                    -glm::normalize(Ground(ahead))});
  }
}

// The ends no other piece's end meets: the course's loose ends.
std::vector<RoadEnd> OpenEnds(const std::vector<Piece>& pieces) {
  std::vector<RoadEnd> all;
  std::vector<size_t> owner;
  for (size_t i = 0; i < pieces.size(); ++i) {
    AddEnds(pieces[i], all);
    // Only the ends just added take the value i, so owner[k] stays the piece that all[k] came
    // from.
    owner.resize(all.size(), i);
  }
  constexpr float kMeetMetres = 0.75f;
  std::vector<RoadEnd> open;
  for (size_t a = 0; a < all.size(); ++a) {
    bool met = false;
    // A piece's own two ends are not compared, or a road piece shorter than kMeetMetres would
    // close itself off.
    for (size_t b = 0; b < all.size() && !met; ++b)
      met = owner[b] != owner[a] && glm::distance(all[a].point, all[b].point) < kMeetMetres;
    if (!met) open.push_back(all[a]);
  }
  return open;
}

// The highest road top under a ground point, the road's width there, if any road is there.
struct RoadHere {
  float top = 0.0f;
  float width = EditorPalette::kRoadWidth;
};
// Two passes: the first finds the highest "Road" surface at the point, measured there so that a
// slope gives its own height; the second looks for the deck around it. The result is empty when no
// road lies there, and the width stays at the palette's when no box qualifies.
std::optional<RoadHere> RoadUnder(const LevelData& level, Vec2 point) {
  std::optional<RoadHere> found;
  for (const Piece& p : level.pieces) {
    if (!p.solid || !PieceShape::Of(p).Contains(point)) continue;
    if (p.surface != "Road") continue;
    const float top = PieceShape::SurfaceAt(p, point);
    if (!found || top > found->top) found = RoadHere{top, EditorPalette::kRoadWidth};
  }
  if (!found) return found;
  // The width is the deck's: the widest solid piece whose top is at the road's.
  float width = 0.0f;
  for (const Piece& p : level.pieces)
    if (p.solid && p.kind == LevelData::PieceKind::Box && PieceShape::Of(p).Contains(point) &&
        std::fabs(PieceShape::Top(p) - found->top) < 0.5f)
      width = std::max(width, p.size.x);
  if (width > 0.0f) found->width = width;
  return found;
}

void Turn(LevelData::Pose& pose, Vec3 centre, float yaw) {
  pose.position = centre + Yawed(pose.position - centre, yaw);
  pose.rotation.y = WrapYaw(pose.rotation.y + yaw);
}

// The stamp's items from its own frame into the level's, at `at` turned by `yaw`.
void PlaceStamp(PaletteStamp& stamp, Vec3 at, float yaw) {
  // Turned about the stamp's own origin first, then moved to `at`. Doing it the other way round
  // would swing the items about the level's origin.
  const auto point = [&](Vec3& p) { p = at + Yawed(p, yaw); };
  const auto pose = [&](LevelData::Pose& p) {
    point(p.position);
    p.rotation.y = WrapYaw(p.rotation.y + yaw);
  };
  for (Piece& p : stamp.pieces) pose(p.pose);
  for (auto* list : {&stamp.checkpoints, &stamp.resetPoints, &stamp.fallZones, &stamp.failZones})
    for (Volume& v : *list) pose(v.pose);
  for (Vec3& c : stamp.coins) point(c);
  for (LevelData::CoinArea& area : stamp.coinAreas) {
    pose(area.volume.pose);
    for (Vec3& c : area.coins) point(c);
  }
  for (LevelData::Hammer& h : stamp.hammers) {
    point(h.pivot);
    h.yaw = WrapYaw(h.yaw + yaw);
  }
  for (LevelData::AutoStunt& zone : stamp.autoStunts) pose(zone.volume.pose);
  for (LevelData::OrbitingProp& prop : stamp.orbitingProps) point(prop.center);
}

// The nearest pair of a new road end and an open end of the course facing it, if close enough.
std::optional<std::pair<RoadEnd, RoadEnd>> Join(const std::vector<Piece>& course,
                                                const std::vector<Piece>& placed) {
  std::optional<std::pair<RoadEnd, RoadEnd>> best;
  float bestDistance = LevelDocument::kJoinMetres;
  const std::vector<RoadEnd> existing = OpenEnds(course);
  for (const RoadEnd& mine : OpenEnds(placed))
    for (const RoadEnd& theirs : existing) {
      const float distance = glm::distance(mine.point, theirs.point);
      // The outward directions must be nearly opposite: a dot product below -0.7 means within
      // about 45 degrees of facing. Since bestDistance starts at kJoinMetres, ends further apart
      // are not joined, and each better pair tightens the limit.
      if (distance < bestDistance && glm::dot(mine.outward, theirs.outward) < -0.7f) {
        bestDistance = distance;
        best = std::make_pair(mine, theirs);
      }
    }
  return best;
}

// The stamp for an entry placed at `at`: on the road there for what stands on roads, joined
// to an open road end for road pieces.
std::optional<PaletteStamp> StampAt(const LevelData& level, const std::string& id, Vec3 at,
                                    float yaw) {
  const PaletteEntry* entry = EditorPalette::Find(id);
  if (!entry) return std::nullopt;
  float width = EditorPalette::kRoadWidth;
  if (entry->standsOnRoad) {
    if (const auto road = RoadUnder(level, Ground(at))) {
      // What stands on a road takes the road's height, whatever height was asked for; with no road
      // below, `at` keeps its own.
      at.y = Snap(road->top, LevelDocument::kGridMetres);
      width = road->width;
    }
  }
  std::optional<PaletteStamp> stamp = EditorPalette::Stamp(id, width);
  if (!stamp) return stamp;
  // Placed before the search for a join, because Join compares the ends in the level's frame.
  PlaceStamp(*stamp, at, yaw);
  if (!stamp->joinsRoad) return stamp;
  auto join = Join(level.pieces, stamp->pieces);
  if (!join) return stamp;
  // A ramp takes the width of the road it starts from.
  if (id == "ramp") {
    // Finds the slab the joined end belongs to: an end lies half a length from its slab's centre,
    // and 0.1 m covers the slab's thickness. For an 8 m slab the limit is 4.1 m.
    for (const Piece& p : level.pieces)
      if (IsAsphalt(p) &&
          glm::distance(p.pose.position, join->second.point) <= p.size.z * 0.5f + 0.1f)
        width = p.size.x + EditorPalette::kAsphaltInset;
    // Built anew at the new width, which discards the first placing, so the join has to be looked
    // for again before the shift is worked out.
    stamp = EditorPalette::Stamp(id, width);
    PlaceStamp(*stamp, at, yaw);
    join = Join(level.pieces, stamp->pieces);
    if (!join) return stamp;
  }
  // Brings the two ends together by moving alone; the yaw stays as asked, even if the ends do not
  // face each other exactly.
  const Vec3 shift = join->second.point - join->first.point;
  for (Piece& p : stamp->pieces) p.pose.position += shift;
  return stamp;
}

template <typename T>
bool InRange(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

template <typename T>
void EraseAt(std::vector<T>& list, int index) {
  list.erase(list.begin() + index);
}

// The group of pieces a hammer hangs from: one that has a piece right over the pivot (the
// gantry's beam, as the palette lays it). -1 when it hangs from none.
int FrameOf(const LevelData& level, const LevelData::Hammer& hammer) {
  // The tie between a hammer and its frame is not stored but found from where they stand: within
  // 0.5 m seen from above, with the piece's underside at or over the pivot. Whoever edits either
  // one has to ask before changing it.
  for (const Piece& p : level.pieces)
    if (p.group >= 0 && glm::distance(Ground(p.pose.position), Ground(hammer.pivot)) < 0.5f &&
        PieceShape::Bottom(p) >= hammer.pivot.y)
      return p.group;
  return -1;
}

// A hammer's frame is picked as the hammer: the two go everywhere together.
ItemRef HammerOrPiece(const LevelData& level, ItemRef piece) {
  const int group = level.pieces[static_cast<size_t>(piece.index)].group;
  if (group >= 0)
    for (size_t h = 0; h < level.hammers.size(); ++h)
      if (FrameOf(level, level.hammers[h]) == group) return {ItemKind::Hammer, static_cast<int>(h)};
  return piece;
}

}  // namespace

LevelDocument::LevelDocument(LevelData level) : level_(std::move(level)) {}

LevelDocument LevelDocument::NewLevel(int number) {
  LevelData level;
  level.number = number;
  level.time = 60.0f;
  level.start.position = {0.0f, 0.9f, -4.0f};
  LevelDocument document(level);
  document.Place("straight", {0.0f, 0.0f, 0.0f}, 0.0f);
  document.Place("finish", {0.0f, 0.0f, 4.0f}, 0.0f);
  document.Place("fall-zone", {0.0f, 0.0f, 0.0f}, 0.0f);
  // The starting pieces were laid through Place and so left undo steps; cleared, the first Undo
  // cannot take the road away.
  document.undo_.clear();
  return document;
}

template <typename Edit>
bool LevelDocument::Apply(Edit edit) {
  // The edit works on a copy, and one that changes nothing leaves no undo step: a Move too small
  // to reach the next grid line, for example. Because level_ is untouched until the edit is done,
  // code inside it can still read the old level through the members.
  LevelData changed = level_;
  edit(changed);
  if (changed == level_) return false;
  undo_.push_back(std::move(level_));
  // Drops the oldest step, so the history stays within kMaxUndoSteps whole levels.
  if (undo_.size() > kMaxUndoSteps) undo_.erase(undo_.begin());
  level_ = std::move(changed);
  // The undone levels followed from the old state, not from this one, so they can no longer be
  // redone.
  redo_.clear();
  problems_.reset();
  return true;
}

// One above the highest group in use. Ungrouped pieces, at -1, count as 0 here, so the first group
// of a level is 0.
int LevelDocument::NextGroup() const {
  int next = 0;
  for (const Piece& p : level_.pieces) next = std::max(next, p.group + 1);
  return next;
}

// Returns refs to what was placed, with the indices the items have once the edit is done; an
// unknown id gives an empty list and changes nothing.
std::vector<ItemRef> LevelDocument::Place(const std::string& paletteId, Vec3 at, float yawDegrees) {
  const float yaw = WrapYaw(Snap(yawDegrees, kYawStepDegrees));
  std::optional<PaletteStamp> stamp = StampAt(level_, paletteId, SnapToGrid(at), yaw);
  if (!stamp) return {};
  std::vector<ItemRef> placed;
  const auto note = [&](ItemKind kind, size_t index) {
    placed.push_back({kind, static_cast<int>(index)});
  };
  Apply([&](LevelData& level) {
    // Within a stamp, group 0 marks the pieces that belong together. Two or more of them get a
    // number new to the level, so they do not merge with a group already there; a lone one becomes
    // ungrouped.
    const int grouped = static_cast<int>(std::count_if(
        stamp->pieces.begin(), stamp->pieces.end(), [](const Piece& p) { return p.group == 0; }));
    const int group = grouped >= 2 ? NextGroup() : -1;
    // Only the stamp's first piece is noted: PiecesOf reaches the rest of its group from there.
    if (!stamp->pieces.empty()) note(ItemKind::Piece, level.pieces.size());
    for (Piece& p : stamp->pieces) {
      if (p.group == 0) p.group = group;
      level.pieces.push_back(p);
    }
    for (const Volume& gate : stamp->checkpoints) {
      // A finish goes last; any other gate just before the finish.
      const size_t at = stamp->finish || level.checkpoints.empty() ? level.checkpoints.size()
                                                                   : level.checkpoints.size() - 1;
      level.checkpoints.insert(level.checkpoints.begin() + static_cast<long>(at), gate);
      note(ItemKind::Checkpoint, at);
    }
    const auto append = [&](auto& list, const auto& items, ItemKind kind) {
      for (const auto& item : items) {
        note(kind, list.size());
        list.push_back(item);
      }
    };
    append(level.resetPoints, stamp->resetPoints, ItemKind::ResetPoint);
    append(level.coins, stamp->coins, ItemKind::Coin);
    append(level.coinAreas, stamp->coinAreas, ItemKind::CoinArea);
    append(level.fallZones, stamp->fallZones, ItemKind::FallZone);
    append(level.failZones, stamp->failZones, ItemKind::FailZone);
    append(level.hammers, stamp->hammers, ItemKind::Hammer);
    append(level.autoStunts, stamp->autoStunts, ItemKind::AutoStunt);
    append(level.orbitingProps, stamp->orbitingProps, ItemKind::OrbitingProp);
  });
  return placed;
}

// The pieces that go along with an item, in rising order: a piece's whole group, or itself when
// ungrouped; a hammer's frame, or nothing when it hangs from none. Other kinds have no pieces, and
// an invalid ref gives an empty list.
std::vector<int> LevelDocument::PiecesOf(ItemRef item) const {
  std::vector<int> members;
  if (!IsValid(item)) return members;
  int group = -1;
  if (item.kind == ItemKind::Hammer) {
    group = FrameOf(level_, level_.hammers[static_cast<size_t>(item.index)]);
    if (group < 0) return members;
  } else if (item.kind == ItemKind::Piece) {
    group = level_.pieces[static_cast<size_t>(item.index)].group;
    if (group < 0) return {item.index};
  } else {
    return members;
  }
  for (size_t i = 0; i < level_.pieces.size(); ++i)
    if (level_.pieces[i].group == group) members.push_back(static_cast<int>(i));
  return members;
}

// The methods that take a ref ask this before indexing a list. The level has one start, so only
// index 0 names it.
bool LevelDocument::IsValid(ItemRef item) const {
  switch (item.kind) {
    case ItemKind::Piece:
      return InRange(level_.pieces, item.index);
    case ItemKind::Checkpoint:
      return InRange(level_.checkpoints, item.index);
    case ItemKind::ResetPoint:
      return InRange(level_.resetPoints, item.index);
    case ItemKind::Coin:
      return InRange(level_.coins, item.index);
    case ItemKind::CoinArea:
      return InRange(level_.coinAreas, item.index);
    case ItemKind::FallZone:
      return InRange(level_.fallZones, item.index);
    case ItemKind::FailZone:
      return InRange(level_.failZones, item.index);
    case ItemKind::Hammer:
      return InRange(level_.hammers, item.index);
    case ItemKind::AutoStunt:
      return InRange(level_.autoStunts, item.index);
    case ItemKind::OrbitingProp:
      return InRange(level_.orbitingProps, item.index);
    case ItemKind::Start:
      return item.index == 0;
  }
  return false;
}

namespace {

// The volume an item is, for the kinds that are one.
Volume* VolumeOf(LevelData& level, ItemRef item) {
  // The index is not checked here; callers do that first. The pointer goes into the level's own
  // list and is good until that list changes.
  const auto i = static_cast<size_t>(item.index);
  switch (item.kind) {
    case ItemKind::Checkpoint:
      return &level.checkpoints[i];
    case ItemKind::ResetPoint:
      return &level.resetPoints[i];
    case ItemKind::FallZone:
      return &level.fallZones[i];
    case ItemKind::FailZone:
      return &level.failZones[i];
    case ItemKind::CoinArea:
      return &level.coinAreas[i].volume;
    case ItemKind::AutoStunt:
      return &level.autoStunts[i].volume;
    default:
      return nullptr;
  }
}

}  // namespace

Vec3 LevelDocument::PositionOf(ItemRef item) const {
  if (!IsValid(item)) return Vec3(0.0f);
  const auto i = static_cast<size_t>(item.index);
  switch (item.kind) {
    case ItemKind::Piece: {
      // Starts inside out, so the first member sets all the limits. The result is the middle of
      // the group's bounds seen from above, at the height of its highest top: members covering x
      // from 0 to 4 and from 4 to 6 give x = 3.
      Vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
      float top = -std::numeric_limits<float>::max();
      for (const int member : PiecesOf(item)) {
        const Piece& p = level_.pieces[static_cast<size_t>(member)];
        const engine::Vec4 bounds = PieceShape::Of(p).Bounds();
        low = glm::min(low, Vec2(bounds.x, bounds.y));
        high = glm::max(high, Vec2(bounds.z, bounds.w));
        top = std::max(top, PieceShape::Top(p));
      }
      return {(low.x + high.x) * 0.5f, top, (low.y + high.y) * 0.5f};
    }
    case ItemKind::Coin:
      return level_.coins[i];
    case ItemKind::Hammer:
      return level_.hammers[i].pivot;
    case ItemKind::OrbitingProp:
      // A point on the orbit, one radius along x from its centre, so the prop is picked there and
      // not at the centre.
      return level_.orbitingProps[i].center + Vec3(level_.orbitingProps[i].radius, 0.0f, 0.0f);
    case ItemKind::Start:
      return level_.start.position;
    default:
      // The cast only lets VolumeOf serve const callers too; the volume is read, not written.
      return VolumeOf(const_cast<LevelData&>(level_), item)->pose.position;
  }
}

void LevelDocument::Move(ItemRef item, Vec3 delta) {
  if (!IsValid(item)) return;
  // The step is snapped, not the resulting position, so an item that stands off the grid, such as
  // one joined to a road end, keeps its offset and stays in line with its neighbours.
  const Vec3 step = SnapToGrid(delta);
  // Found before the edit: a hammer's frame is recognised by its place over the pivot, which is
  // about to move.
  const std::vector<int> members = PiecesOf(item);
  Apply([&](LevelData& level) {
    const auto i = static_cast<size_t>(item.index);
    switch (item.kind) {
      case ItemKind::Piece:
        for (const int m : members) level.pieces[static_cast<size_t>(m)].pose.position += step;
        return;
      case ItemKind::Coin:
        level.coins[i] += step;
        return;
      case ItemKind::Hammer:
        level.hammers[i].pivot += step;
        for (const int m : members) level.pieces[static_cast<size_t>(m)].pose.position += step;
        return;
      case ItemKind::OrbitingProp:
        level.orbitingProps[i].center += step;
        return;
      case ItemKind::Start:
        level.start.position += step;
        return;
      case ItemKind::CoinArea:
        // An area's coins are kept in the level's frame, not the volume's, so they have to move
        // too. The volume itself follows after the switch.
        for (Vec3& coin : level.coinAreas[i].coins) coin += step;
        break;
      default:
        break;
    }
    VolumeOf(level, item)->pose.position += step;
  });
}

void LevelDocument::Rotate(ItemRef item, float yawDeltaDegrees) {
  if (!IsValid(item)) return;
  const float yaw = Snap(yawDeltaDegrees, kYawStepDegrees);
  if (yaw == 0.0f) return;
  // Fixed before anything turns. A group turns about its common middle and a hammer's frame about
  // the pivot, while a volume's centre is its own position, so only its yaw changes.
  const Vec3 centre = PositionOf(item);
  const std::vector<int> members = PiecesOf(item);
  Apply([&](LevelData& level) {
    const auto i = static_cast<size_t>(item.index);
    switch (item.kind) {
      case ItemKind::Piece:
        for (const int m : members) Turn(level.pieces[static_cast<size_t>(m)].pose, centre, yaw);
        return;
      case ItemKind::Hammer:
        level.hammers[i].yaw = WrapYaw(level.hammers[i].yaw + yaw);
        for (const int m : members) Turn(level.pieces[static_cast<size_t>(m)].pose, centre, yaw);
        return;
      case ItemKind::Start:
        level.start.rotation.y = WrapYaw(level.start.rotation.y + yaw);
        return;
      case ItemKind::Coin:
      case ItemKind::OrbitingProp:
        // Apply then finds the level unchanged and records no undo step.
        return;  // round: turning changes nothing
      case ItemKind::CoinArea:
        for (Vec3& coin : level.coinAreas[i].coins) coin = centre + Yawed(coin - centre, yaw);
        break;
      default:
        break;
    }
    Turn(VolumeOf(level, item)->pose, centre, yaw);
  });
}

void LevelDocument::Delete(ItemRef item) {
  if (!IsValid(item) || item.kind == ItemKind::Start) return;
  // Looked up while the hammer and its frame are still in place.
  std::vector<int> members = PiecesOf(item);
  Apply([&](LevelData& level) {
    const int i = item.index;
    switch (item.kind) {
      case ItemKind::Piece:
        // Sorting through reverse iterators puts the highest index first. Each erase shifts the
        // pieces after it, so for members 2, 5 and 7 the order 7, 5, 2 keeps the indices still to
        // come correct.
        std::sort(members.rbegin(), members.rend());
        for (const int m : members) EraseAt(level.pieces, m);
        return;
      case ItemKind::Hammer:
        std::sort(members.rbegin(), members.rend());
        for (const int m : members) EraseAt(level.pieces, m);
        return EraseAt(level.hammers, i);
      case ItemKind::Checkpoint:
        return EraseAt(level.checkpoints, i);
      case ItemKind::ResetPoint:
        return EraseAt(level.resetPoints, i);
      case ItemKind::Coin:
        return EraseAt(level.coins, i);
      case ItemKind::CoinArea:
        return EraseAt(level.coinAreas, i);
      case ItemKind::FallZone:
        return EraseAt(level.fallZones, i);
      case ItemKind::FailZone:
        return EraseAt(level.failZones, i);
      case ItemKind::AutoStunt:
        return EraseAt(level.autoStunts, i);
      case ItemKind::OrbitingProp:
        return EraseAt(level.orbitingProps, i);
      case ItemKind::Start:
        return;
    }
  });
}

void LevelDocument::SetTime(float seconds) {
  // Needed before the clamp, which would let a NaN through.
  if (!std::isfinite(seconds)) return;
  const float time = std::clamp(seconds, kMinTime, kMaxTime);
  Apply([&](LevelData& level) {
    level.time = time;
    // Limits past the new countdown would make the file unreadable: back to the shares.
    if (level.stars.two > time) level.stars = {};
  });
}

void LevelDocument::SetWeather(LevelData::Weather weather) {
  Apply([&](LevelData& level) { level.weather = weather; });
}

void LevelDocument::SetName(const std::string& name) {
  // Keeps printable ASCII only, up to the length limit; the same characters LevelCode's reader
  // accepts in a name. Bytes of other characters are dropped, whether char is signed or not.
  std::string kept;
  for (const char c : name)
    if (c >= 0x20 && c <= 0x7e && kept.size() < LevelData::kMaxNameChars) kept += c;
  Apply([&](LevelData& level) { level.name = kept; });
}

// Moves the present level to the redo list and the latest kept one into its place. Undo and Redo
// only pass levels between the two lists, so neither needs to apply kMaxUndoSteps.
bool LevelDocument::Undo() {
  if (undo_.empty()) return false;
  redo_.push_back(std::move(level_));
  level_ = std::move(undo_.back());
  undo_.pop_back();
  problems_.reset();
  return true;
}

bool LevelDocument::Redo() {
  if (redo_.empty()) return false;
  undo_.push_back(std::move(level_));
  level_ = std::move(redo_.back());
  redo_.pop_back();
  problems_.reset();
  return true;
}

std::vector<LevelProblem> LevelDocument::Problems() const {
  // Checked on first request and kept until Apply, Undo or Redo changes the level.
  if (!problems_) problems_ = LevelChecks::Run(level_);
  return *problems_;
}

namespace {

// The radius for picking on the ground; for a ray it is the edge of a cube about the point, so
// 0.75 m each way.
constexpr float kPointPickMetres = 1.5f;

// Every item but the pieces, each with its outline or point, for picking.
template <typename Visit>
void ForEachMarker(const LevelData& level, Visit visit) {
  // Visits the kinds that have a volume. Coins, hammers, orbiting props and the start are points,
  // which both ItemAt functions go through themselves.
  const auto volumes = [&](const std::vector<Volume>& list, ItemKind kind) {
    for (size_t i = 0; i < list.size(); ++i) visit(ItemRef{kind, static_cast<int>(i)}, &list[i]);
  };
  volumes(level.checkpoints, ItemKind::Checkpoint);
  volumes(level.resetPoints, ItemKind::ResetPoint);
  volumes(level.failZones, ItemKind::FailZone);
  volumes(level.fallZones, ItemKind::FallZone);
  for (size_t i = 0; i < level.coinAreas.size(); ++i)
    visit(ItemRef{ItemKind::CoinArea, static_cast<int>(i)}, &level.coinAreas[i].volume);
  for (size_t i = 0; i < level.autoStunts.size(); ++i)
    visit(ItemRef{ItemKind::AutoStunt, static_cast<int>(i)}, &level.autoStunts[i].volume);
}

// The first piece of a piece's group, so one group is always the same ref.
ItemRef GroupHead(const LevelData& level, int index) {
  const int group = level.pieces[static_cast<size_t>(index)].group;
  if (group >= 0)
    for (size_t i = 0; i < level.pieces.size(); ++i)
      if (level.pieces[i].group == group) return {ItemKind::Piece, static_cast<int>(i)};
  return {ItemKind::Piece, index};
}

// Where a ray enters a box turned by `yaw` about its centre, if it does.
std::optional<float> RayIntoBox(Vec3 origin, Vec3 direction, Vec3 centre, Vec3 size, float yaw) {
  // Works in the box's own frame, where its faces lie along the axes, and narrows the stretch of
  // the ray that is between each pair of faces. From z = -10 along +z, a box 4 m deep at the
  // origin is entered at 8 and left at 12. As `near` starts at 0, an origin inside the box gives 0
  // and a box behind the ray gives nothing.
  const Vec3 o = Unyawed(origin - centre, yaw), d = Unyawed(direction, yaw);
  float near = 0.0f, far = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    const float half = size[axis] * 0.5f;
    // Running along this pair of faces, the ray is between them for its whole length or not at
    // all; dividing by d would be meaningless.
    if (std::fabs(d[axis]) < 1e-9f) {
      if (std::fabs(o[axis]) > half) return std::nullopt;
      continue;
    }
    float t0 = (-half - o[axis]) / d[axis], t1 = (half - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    near = std::max(near, t0);
    far = std::min(far, t1);
    if (near > far) return std::nullopt;
  }
  return near;
}

}  // namespace

std::optional<ItemRef> LevelDocument::ItemAt(Vec3 groundPoint) const {
  const Vec2 point = Ground(groundPoint);
  std::optional<ItemRef> best;
  float bestDistance = kPointPickMetres;
  const auto nearPoint = [&](ItemRef ref) {
    const float distance = glm::distance(Ground(PositionOf(ref)), point);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = ref;
    }
  };
  for (size_t i = 0; i < level_.coins.size(); ++i) nearPoint({ItemKind::Coin, static_cast<int>(i)});
  for (size_t i = 0; i < level_.hammers.size(); ++i)
    nearPoint({ItemKind::Hammer, static_cast<int>(i)});
  for (size_t i = 0; i < level_.orbitingProps.size(); ++i)
    nearPoint({ItemKind::OrbitingProp, static_cast<int>(i)});
  nearPoint({ItemKind::Start, 0});
  // A point item within reach wins over any outline below it, or a coin on a road could not be
  // picked.
  if (best) return best;

  float bestArea = std::numeric_limits<float>::max();
  const auto byArea = [&](ItemRef ref, const Footprint& outline) {
    // A quarter of the true area, which orders outlines just as well. The smallest one around the
    // point wins, so a gate of half extents 4 by 0.5 (2) is picked before the 4 by 4 slab (16) it
    // stands on.
    const float area = outline.half.x * outline.half.y;
    if (area < bestArea && outline.Contains(point)) {
      bestArea = area;
      best = ref;
    }
  };
  ForEachMarker(level_,
                [&](ItemRef ref, const Volume* volume) { byArea(ref, PieceShape::Of(*volume)); });
  for (size_t i = 0; i < level_.pieces.size(); ++i)
    byArea(ItemRef{ItemKind::Piece, static_cast<int>(i)}, PieceShape::Of(level_.pieces[i]));
  // A piece stands for its group's first piece, or for the hammer its group carries, so clicking
  // different parts of one thing gives the same ref.
  if (best && best->kind == ItemKind::Piece)
    return HammerOrPiece(level_, GroupHead(level_, best->index));
  return best;
}

std::optional<ItemRef> LevelDocument::ItemAt(Vec3 rayOrigin, Vec3 rayDirection) const {
  if (glm::length(rayDirection) < 1e-6f) return std::nullopt;
  // At unit length the t values are metres along the ray.
  const Vec3 direction = glm::normalize(rayDirection);
  std::optional<ItemRef> best;
  float bestT = std::numeric_limits<float>::max();
  const auto consider = [&](ItemRef ref, std::optional<float> t) {
    // Strictly nearer, so on a tie the item considered first stays: points, then volumes, then
    // pieces. This also decides between boxes that all hold the ray's origin, since each gives 0.
    if (t && *t < bestT) {
      bestT = *t;
      best = ref;
    }
  };
  const Vec3 marker(kPointPickMetres);
  for (size_t i = 0; i < level_.coins.size(); ++i)
    consider({ItemKind::Coin, static_cast<int>(i)},
             RayIntoBox(rayOrigin, direction, level_.coins[i], marker, 0.0f));
  for (size_t i = 0; i < level_.hammers.size(); ++i)
    consider({ItemKind::Hammer, static_cast<int>(i)},
             RayIntoBox(rayOrigin, direction, level_.hammers[i].pivot, marker, 0.0f));
  for (size_t i = 0; i < level_.orbitingProps.size(); ++i) {
    const ItemRef ref{ItemKind::OrbitingProp, static_cast<int>(i)};
    consider(ref, RayIntoBox(rayOrigin, direction, PositionOf(ref), marker, 0.0f));
  }
  consider({ItemKind::Start, 0},
           RayIntoBox(rayOrigin, direction, level_.start.position, marker, 0.0f));
  ForEachMarker(level_, [&](ItemRef ref, const Volume* v) {
    // The fall zones lie under everything: only what the ray meets nothing else above.
    if (ref.kind == ItemKind::FallZone) return;
    consider(ref, RayIntoBox(rayOrigin, direction, v->pose.position, v->size, v->pose.rotation.y));
  });
  for (size_t i = 0; i < level_.pieces.size(); ++i) {
    const Piece& p = level_.pieces[i];
    // A piece is tested as the full box of its size, turned by its yaw, whatever its kind.
    consider({ItemKind::Piece, static_cast<int>(i)},
             RayIntoBox(rayOrigin, direction, p.pose.position, p.size, p.pose.rotation.y));
  }
  if (!best)
    for (size_t i = 0; i < level_.fallZones.size(); ++i) {
      const Volume& v = level_.fallZones[i];
      consider({ItemKind::FallZone, static_cast<int>(i)},
               RayIntoBox(rayOrigin, direction, v.pose.position, v.size, v.pose.rotation.y));
    }
  if (best && best->kind == ItemKind::Piece)
    return HammerOrPiece(level_, GroupHead(level_, best->index));
  return best;
}

}  // namespace content
