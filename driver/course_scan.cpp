#include "driver/course_scan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/raycast_region.h"

using engine::Vec3;

namespace {

// The wall ray starts this far ahead of the rider, clear of his own bike.
constexpr float kWallRayStart = 1.5f;

}  // namespace

std::optional<float> CourseScan::GroundAt(Vec3 point, float referenceY) const {
  return GroundIn(nullptr, point, referenceY);
}

std::optional<float> CourseScan::GroundIn(const engine::RaycastRegion* region, Vec3 point,
                                          float referenceY) const {
  Vec3 from(point.x, referenceY + settings_.above, point.z);
  float left = settings_.above + settings_.below;
  engine::RaycastHit hit;
  const Vec3 down(0.0f, -1.0f, 0.0f);
  // A few tries: each hit on the rider's own bike goes on from just below it.
  for (int tries = 0; tries < 4 && left > 0.0f; ++tries) {
    const bool got = region ? region->Raycast(from, down, &hit, left)
                            : engine::Physics::Raycast(from, down, &hit, left, layerMask_);
    if (!got) return std::nullopt;
    if (!OnRider(hit)) return hit.point.y;
    const float skip = hit.distance + 0.05f;
    from.y -= skip;
    left -= skip;
  }
  return std::nullopt;
}

bool CourseScan::OnRider(const engine::RaycastHit& hit) const {
  if (!rider_ || !hit.collider) return false;
  const engine::Transform* t = hit.collider->transform();
  return t == rider_ || t->IsChildOf(rider_);
}

float CourseScan::DepthBelow(Vec3 point, float maxDepth) const {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(point, Vec3(0.0f, -1.0f, 0.0f), &hit, maxDepth, layerMask_))
    return maxDepth;
  return hit.distance;
}

float CourseScan::WallDistance(const engine::RaycastRegion& region, Vec3 origin, Vec3 heading,
                               float maxDistance) const {
  engine::RaycastHit hit;
  Vec3 from = origin + Vec3(0.0f, settings_.wallHeight, 0.0f) + heading * kWallRayStart;
  if (!region.Raycast(from, heading, &hit, maxDistance)) return maxDistance;
  // Ramps face the rider too; only faces steeper than the steepest ridable ramp stop him.
  if (hit.normal.y > 0.6f) return maxDistance;
  return hit.distance + kWallRayStart;
}

float CourseScan::ClearDistance(Vec3 origin, Vec3 heading, float maxDistance,
                                float firstProbe) const {
  heading.y = 0.0f;
  if (glm::length(heading) < 1e-4f) return 0.0f;
  heading = glm::normalize(heading);
  // The wall ray and every ground probe along the heading are cast inside one box round the
  // whole run, which holds a course that climbs by the steepest rise at each probe; a probe
  // outside it (a long drop) is cast against the whole world, with the same result.
  const Vec3 end = origin + heading * (maxDistance + kWallRayStart);
  const float probes = std::max(0.0f, (maxDistance - firstProbe) / settings_.sampleStep) + 1.0f;
  const engine::RaycastRegion region(
      Vec3(std::min(origin.x, end.x) - 0.1f, origin.y - 2.0f * settings_.below - 0.1f,
           std::min(origin.z, end.z) - 0.1f),
      Vec3(std::max(origin.x, end.x) + 0.1f,
           origin.y + std::max(settings_.wallHeight, settings_.above) +
               settings_.steepestStep * probes + 0.1f,
           std::max(origin.z, end.z) + 0.1f),
      layerMask_);
  const float wall = WallDistance(region, origin, heading, maxDistance);
  // Each probe looks around the height of the one before, so a long ramp is followed up.
  float lastHeight = origin.y;
  for (float s = firstProbe; s <= maxDistance; s += settings_.sampleStep) {
    if (s >= wall) return wall;
    std::optional<float> ground = GroundIn(&region, origin + heading * s, lastHeight);
    if (!ground || InHazard(Vec3(origin.x, *ground, origin.z) + heading * s))
      return std::max(0.0f, s - settings_.sampleStep * 0.5f);
    if (*ground - lastHeight > settings_.steepestStep) return s - settings_.sampleStep;
    lastHeight = *ground;
  }
  return std::min(wall, maxDistance);
}

float CourseScan::SideRoom(Vec3 point, Vec3 side, float maxDistance) const {
  constexpr float kStep = 0.5f;
  for (float s = kStep; s <= maxDistance; s += kStep)
    if (!GroundAt(point + side * s, point.y)) return s - kStep;
  return maxDistance;
}

void CourseScan::SetHazards(std::vector<const engine::BoxCollider*> hazards, float margin) {
  hazards_ = std::move(hazards);
  hazardMargin_ = margin;
  hazardBounds_.assign(hazards_.size(), HazardBounds{});
}

const CourseScan::HazardBounds& CourseScan::BoundsOf(size_t index) const {
  HazardBounds& b = hazardBounds_[index];
  const engine::BoxCollider* box = hazards_[index];
  const engine::Transform* t = box->transform();
  const uint64_t stamp = t->PoseStamp();
  if (b.stamp == stamp) return b;
  b.stamp = stamp;
  const Vec3 scale = t->lossyScale();
  b.usable = scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f;
  if (!b.usable) return b;
  // The strip widened by the widest margins asked for, in metres along its own axes, then the
  // world box round that, with room to spare for rounding.
  const Vec3 reach =
      box->size() * 0.5f * scale + Vec3(std::max(hazardMargin_, settings_.laneHazardSide), 2.0f,
                                        std::max(hazardMargin_, settings_.laneHazardEnds));
  const glm::mat3 axes = glm::mat3_cast(t->rotation());
  const Vec3 extent =
      glm::abs(axes[0]) * reach.x + glm::abs(axes[1]) * reach.y + glm::abs(axes[2]) * reach.z;
  const Vec3 spare = extent * 0.01f + Vec3(0.1f);
  const Vec3 centre = t->TransformPoint(box->center());
  b.min = centre - extent - spare;
  b.max = centre + extent + spare;
  return b;
}

bool CourseScan::InHazard(Vec3 point, float across, float along) const {
  // Most strips are far from the point: a look at the box round each one rules them out
  // before the exact test, for margins no wider than those the box was made for.
  const bool boundsHold = across <= std::max(hazardMargin_, settings_.laneHazardSide) &&
                          along <= std::max(hazardMargin_, settings_.laneHazardEnds);
  for (size_t i = 0; i < hazards_.size(); ++i) {
    const engine::BoxCollider* box = hazards_[i];
    if (!box->gameObject()->activeInHierarchy()) continue;
    if (boundsHold) {
      const HazardBounds& b = BoundsOf(i);
      if (b.usable &&
          (glm::any(glm::lessThan(point, b.min)) || glm::any(glm::greaterThan(point, b.max))))
        continue;
    }
    const Vec3 local = box->transform()->InverseTransformPoint(point) - box->center();
    const Vec3 half = box->size() * 0.5f;
    // The margin is in metres; the box may be scaled.
    const Vec3 scale = box->transform()->lossyScale();
    if (std::fabs(local.x) * scale.x <= half.x * scale.x + across &&
        std::fabs(local.z) * scale.z <= half.z * scale.z + along &&
        std::fabs(local.y) * scale.y <= half.y * scale.y + 2.0f)
      return true;
  }
  return false;
}

namespace {

Vec3 Level(float yaw) {
  return Vec3(std::sin(yaw * engine::kDegToRad), 0.0f, std::cos(yaw * engine::kDegToRad));
}

}  // namespace

// The ground under the probes of one look across, probe i at `i` steps along `across`, cast
// when first asked for. On open ground most probes meet the same flat deck: a block of probes
// is settled by the rays at its two ends where both meet the same face of the same box and no
// other object stands in the block, as every ray between meets that face too, at the height on
// the line between. Elsewhere each probe is cast on its own.
class CourseScan::GroundAcross {
 public:
  GroundAcross(const CourseScan& scan, const engine::RaycastRegion& region, Vec3 point, Vec3 across,
               float groundY, int reach)
      : scan_(scan),
        region_(region),
        point_(point),
        across_(across),
        groundY_(groundY),
        reach_(reach),
        heights_(2 * reach + 1),
        known_(2 * reach + 1, false),
        blockTried_(2 * (reach / kBlock + 1), false) {}

  Vec3 PointAt(int i) const { return point_ + across_ * (static_cast<float>(i) * step()); }

  std::optional<float> HeightAt(int i) {
    const int slot = i + reach_;
    if (!known_[slot]) TryBlockOf(i);
    if (!known_[slot]) {
      heights_[slot] = scan_.GroundIn(&region_, PointAt(i), groundY_);
      known_[slot] = true;
    }
    return heights_[slot];
  }

 private:
  static constexpr int kBlock = 8;
  float step() const { return scan_.settings_.laneStep; }

  // The first hit of the probe's ray from the top of the band, when it is ground (not the
  // rider's own bike); as GroundIn's first try.
  std::optional<engine::RaycastHit> FirstHit(int i) const {
    const Vec3 p = PointAt(i);
    engine::RaycastHit hit;
    if (!region_.Raycast(Vec3(p.x, groundY_ + scan_.settings_.above, p.z), Vec3(0.0f, -1.0f, 0.0f),
                         &hit, scan_.settings_.above + scan_.settings_.below) ||
        scan_.OnRider(hit))
      return std::nullopt;
    return hit;
  }

  void TryBlockOf(int i) {
    const int sign = i < 0 ? -1 : 1;
    const int first = std::abs(i) / kBlock * kBlock;
    const int last = std::min(first + kBlock, reach_);
    const size_t block = static_cast<size_t>(2 * (first / kBlock) + (sign < 0 ? 1 : 0));
    if (last - first < 2 || blockTried_[block]) return;
    blockTried_[block] = true;
    const std::optional<engine::RaycastHit> a = FirstHit(sign * first);
    if (!a) return;
    const std::optional<engine::RaycastHit> b = FirstHit(sign * last);
    if (!b || a->collider != b->collider || a->normal != b->normal) return;
    const Vec3 pa = PointAt(sign * first), pb = PointAt(sign * last);
    const Vec3 low(std::min(pa.x, pb.x), groundY_ - scan_.settings_.below, std::min(pa.z, pb.z));
    const Vec3 high(std::max(pa.x, pb.x), groundY_ + scan_.settings_.above, std::max(pa.z, pb.z));
    if (!region_.OnlyBoxIn(low, high, a->collider)) return;
    for (int k = first; k <= last; ++k) {
      const float t = static_cast<float>(k - first) / static_cast<float>(last - first);
      const int slot = sign * k + reach_;
      heights_[slot] = k == first  ? a->point.y
                       : k == last ? b->point.y
                                   : a->point.y + (b->point.y - a->point.y) * t;
      known_[slot] = true;
    }
  }

  const CourseScan& scan_;
  const engine::RaycastRegion& region_;
  Vec3 point_, across_;
  float groundY_;
  int reach_;
  std::vector<std::optional<float>> heights_;
  std::vector<bool> known_;
  std::vector<bool> blockTried_;
};

std::optional<CourseScan::Lane> CourseScan::LaneAt(Vec3 point, Vec3 across, float referenceY,
                                                   float halfSpan, float minWidth) const {
  // Every probe of the look across is a short ray down inside this box: the ground under the
  // point within the band round `referenceY`, then the band round that ground on either side.
  const float reachAcross = halfSpan + settings_.laneStep + 0.1f;
  const Vec3 a = point - across * reachAcross, b = point + across * reachAcross;
  const float bottom = referenceY - 2.0f * settings_.below - 0.1f;
  const float top = referenceY + 2.0f * settings_.above + 0.1f;
  const engine::RaycastRegion region(
      Vec3(std::min(a.x, b.x) - 0.1f, bottom, std::min(a.z, b.z) - 0.1f),
      Vec3(std::max(a.x, b.x) + 0.1f, top, std::max(a.z, b.z) + 0.1f), layerMask_);
  const std::optional<float> here = GroundIn(&region, point, referenceY);
  if (!here) return std::nullopt;
  // Kept clear of the strips well before and after them where that leaves a way; between two
  // strips close together only the strips themselves are kept off.
  GroundAcross ground(*this, region, point, across, *here,
                      static_cast<int>(halfSpan / settings_.laneStep));
  if (std::optional<Lane> lane = LaneWith(region, ground, point, across, *here, halfSpan, minWidth,
                                          settings_.laneHazardEnds))
    return lane;
  return LaneWith(region, ground, point, across, *here, halfSpan, minWidth, 0.0f);
}

std::optional<CourseScan::Lane> CourseScan::LaneWith(const engine::RaycastRegion& region,
                                                     GroundAcross& ground, Vec3 point, Vec3 across,
                                                     float groundY, float halfSpan, float minWidth,
                                                     float hazardEnds) const {
  const std::optional<float> here = groundY;
  // Probes across the track at these offsets (metres, positive along `across`): ground at
  // about the height of the point, and whether it is free of no-go strips.
  struct Probe {
    bool ground = false;
    bool free = false;
  };
  auto judge = [&](Vec3 p, std::optional<float> y) {
    Probe probe;
    probe.ground = y && std::fabs(*y - *here) < settings_.steepestStep;
    probe.free =
        probe.ground && !InHazard(Vec3(p.x, *y, p.z), settings_.laneHazardSide, hazardEnds);
    return probe;
  };
  auto probeAt = [&](float offset) {
    const Vec3 p = point + across * offset;
    return judge(p, GroundIn(&region, p, *here));
  };
  auto probeOf = [&](int i) { return judge(ground.PointAt(i), ground.HeightAt(i)); };
  const float step = settings_.laneStep;
  const int reach = static_cast<int>(halfSpan / step);
  // Out from the point both ways to the track's edges (or the look's limit).
  std::vector<bool> free;  // from the leftmost probe on ground to the rightmost
  int leftmost = 0;
  bool edgeLeft = false, edgeRight = false;
  std::vector<bool> right;
  for (int i = 0; i <= reach; ++i) {
    const Probe probe = probeOf(i);
    if (!probe.ground) {
      edgeRight = true;
      break;
    }
    right.push_back(probe.free);
  }
  for (int i = 1; i <= reach; ++i) {
    const Probe probe = probeOf(-i);
    if (!probe.ground) {
      edgeLeft = true;
      break;
    }
    free.push_back(probe.free);
    leftmost = -i;
  }
  std::reverse(free.begin(), free.end());
  free.insert(free.end(), right.begin(), right.end());
  const int count = static_cast<int>(free.size());
  auto offsetOf = [&](int index) { return static_cast<float>(index + leftmost) * step; };
  // The runs of free probes; the widest wins, the nearer the point on a tie.
  int from = 0, to = -1;
  float bestScore = -1e9f;
  for (int i = 0; i < count;) {
    if (!free[i]) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < count && free[j + 1]) ++j;
    const float width = static_cast<float>(j - i) * step;
    const float score = width - 0.05f * std::fabs((offsetOf(i) + offsetOf(j)) * 0.5f);
    if (score > bestScore) {
      bestScore = score;
      from = i;
      to = j;
    }
    i = j + 1;
  }
  if (to < from) return std::nullopt;
  // Each end of the run that stops at an edge or a strip is found to a few centimetres, so that
  // the middle does not jump about by a probe's spacing from one look to the next.
  auto refine = [&](float inside, float outside) {
    for (int k = 0; k < 4; ++k) {
      const float mid = (inside + outside) * 0.5f;
      (probeAt(mid).free ? inside : outside) = mid;
    }
    return (inside + outside) * 0.5f;
  };
  const bool leftStops = from > 0 || edgeLeft;
  const bool rightStops = to < count - 1 || edgeRight;
  const float leftEnd = leftStops ? refine(offsetOf(from), offsetOf(from) - step) : offsetOf(from);
  const float rightEnd = rightStops ? refine(offsetOf(to), offsetOf(to) + step) : offsetOf(to);
  Lane lane;
  lane.width = rightEnd - leftEnd;
  if (lane.width < minWidth) return std::nullopt;
  lane.bounded = leftStops && rightStops;
  const Vec3 centre = point + across * ((leftEnd + rightEnd) * 0.5f);
  lane.centre = Vec3(centre.x, GroundIn(&region, centre, *here).value_or(*here), centre.z);
  return lane;
}

CourseScan::Trace CourseScan::TraceCourse(Vec3 origin, float yaw, float length, float step) const {
  Trace trace;
  Vec3 at = origin;
  if (std::optional<float> y = GroundAt(origin, origin.y)) at.y = *y;
  trace.points.push_back(at);
  float heading = yaw;
  for (float s = step; s <= length + 1e-3f; s += step) {
    std::optional<Lane> lane;
    float taken = heading;
    // Straight on first; where the track bends away, a little more each way until it is found.
    for (int k = 0; k <= settings_.bendTries && !lane; ++k)
      for (float side : {1.0f, -1.0f}) {
        if (k == 0 && side < 0.0f) continue;
        taken = heading + side * static_cast<float>(k) * settings_.bendStep;
        const Vec3 probe = at + Level(taken) * step;
        lane = LaneAt(probe, Level(taken + 90.0f), at.y, settings_.laneHalfSpan,
                      settings_.laneMinWidth);
        if (lane && lane->centre.y - at.y > settings_.steepestStep) lane.reset();
        // A bend is track that goes on the new way, not the corner of a ramp's lip.
        if (lane && k > 0) {
          const Vec3 onward = lane->centre + Level(taken) * step;
          if (!GroundAt(onward, lane->centre.y)) lane.reset();
        }
        if (lane) break;
      }
    if (!lane) {
      trace.reachedEnd = true;
      trace.endsAtGap = !GroundAt(at + Level(heading) * step, at.y);
      break;
    }
    const Vec3 next = lane->centre;
    heading = std::atan2(next.x - at.x, next.z - at.z) * engine::kRadToDeg;
    at = next;
    trace.points.push_back(at);
    if (lane->bounded) {
      ++trace.bounded;
      trace.narrowest = std::min(trace.narrowest, lane->width);
    }
  }
  return trace;
}
