#include "driver/hammer_watch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/level_objects/hammer_swing.h"

using engine::Vec3;

namespace {

// Beyond this the swing is not worth foreseeing: the pass is replanned long before.
constexpr float kHorizon = 8.0f;
// Degrees off hanging straight down at which a head is plainly swung out: its plane is seen.
constexpr float kSwungOut = 3.0f;
// A head watched this long without swinging out that far hangs still.
constexpr float kStillAfter = 4.0f;
// The swing assumed before one has been timed, for how long a wait may have to be.
constexpr float kUntimedSwing = 3.0f;

// The head is the solid box of the hammer farthest from its pivot.
engine::Transform* Head(const HammerSwing& hammer) {
  engine::Transform* pivot = hammer.transform();
  engine::Transform* best = nullptr;
  float farthest = -1.0f;
  for (engine::BoxCollider* box :
       hammer.gameObject()->GetComponentsInChildren<engine::BoxCollider>()) {
    const float d = glm::length(box->transform()->position() - pivot->position());
    if (d > farthest) {
      farthest = d;
      best = box->transform();
    }
  }
  return best;
}

// Where `head` of `hammer` will be `seconds` from now.
Vec3 HeadOf(const HammerSwing& hammer, engine::Transform* head, float seconds) {
  engine::Transform* pivot = hammer.transform();
  if (!head) return pivot->position();
  // The swing turns about one axis of the pivot, so the pose a moment ahead is the present
  // pose turned on by the difference of the two angles.
  const float now = hammer.AngleAt(hammer.elapsed());
  const float then = hammer.AngleAt(hammer.elapsed() + seconds);
  const engine::Quat rotation = pivot->rotation();
  const Vec3 offset = glm::inverse(rotation) * (head->position() - pivot->position());
  return pivot->position() + rotation * (engine::AngleAxis(then - now, hammer.axis) * offset);
}

}  // namespace

void HammerWatch::Sighting::See(Vec3 offset, float dt) {
  const float length = glm::length(offset);
  if (length < 1e-4f) return;
  clock_ += dt;
  const Vec3 down(0.0f, -1.0f, 0.0f);
  const Vec3 seen = offset / length;
  const Vec3 side = glm::cross(down, seen);
  if (!hasAxis_ && glm::length(side) > std::sin(kSwungOut * engine::kDegToRad)) {
    axis_ = glm::normalize(side);
    hasAxis_ = true;
  }
  if (!hasAxis_) {
    stillFor_ += dt;
    known_ = known_ || stillFor_ >= kStillAfter;
    return;
  }
  const float angle = std::atan2(glm::dot(side, axis_), glm::dot(down, seen)) * engine::kRadToDeg;
  widest_ = std::max(widest_, std::fabs(angle));
  if (started_ && dt > 0.0f && (lastAngle_ < 0.0f) != (angle < 0.0f)) {
    // Through the lowest point between the two looks: when, by the share of the way.
    const float when = clock_ - dt + dt * lastAngle_ / (lastAngle_ - angle);
    const float sign = angle > lastAngle_ ? 1.0f : -1.0f;
    // Two passes the opposite ways are half a swing apart.
    if (lastLowest_ >= 0.0f && sign != lowestSign_) {
      period_ = 2.0f * (when - lastLowest_);
      known_ = period_ > 0.0f;
    }
    lastLowest_ = when;
    lowestSign_ = sign;
  }
  lastAngle_ = angle;
  started_ = true;
}

float HammerWatch::Sighting::AngleAt(float time) const {
  if (period_ <= 0.0f) return 0.0f;
  const float cycle = (time - lastLowest_) / period_;
  return lowestSign_ * widest_ * std::sin(2.0f * std::numbers::pi_v<float> * cycle);
}

float HammerWatch::Sighting::TurnIn(float seconds) const {
  return AngleAt(clock_ + seconds) - AngleAt(clock_);
}

void HammerWatch::See(const HammerSwing& hammer, float dt) {
  engine::Transform* head = Head(hammer);
  if (!head) return;
  sightings_[&hammer].See(head->position() - hammer.transform()->position(), dt);
}

const HammerWatch::Sighting* HammerWatch::SightingOf(const HammerSwing& hammer) const {
  const auto found = sightings_.find(&hammer);
  return found == sightings_.end() ? nullptr : &found->second;
}

std::optional<Vec3> HammerWatch::Foresee(const HammerSwing& hammer, engine::Transform* head,
                                         float seconds) const {
  if (!byEye_) return HeadOf(hammer, head, seconds);
  const Sighting* sighting = SightingOf(hammer);
  if (!head || !sighting || !sighting->known()) return std::nullopt;
  const Vec3 pivot = hammer.transform()->position();
  return pivot + engine::AngleAxis(sighting->TurnIn(seconds), sighting->axis()) *
                     (head->position() - pivot);
}

float HammerWatch::SwingPeriod(const HammerSwing& hammer) const {
  if (!byEye_) return std::max(hammer.period, 0.0f);
  const Sighting* sighting = SightingOf(hammer);
  return sighting && sighting->known() ? sighting->period() : kUntimedSwing;
}

Vec3 HammerWatch::HeadIn(const HammerSwing& hammer, float seconds) {
  return HeadOf(hammer, Head(hammer), seconds);
}

Vec3 HammerWatch::HeadHalfSize(const HammerSwing& hammer) {
  engine::Transform* head = Head(hammer);
  if (!head) return Vec3(0.0f);
  const Vec3 half = head->lossyScale() * 0.5f;
  // Turned any way about the vertical, the head reaches this far in the level plane.
  return Vec3(std::hypot(half.x, half.z), half.y, std::hypot(half.x, half.z));
}

Vec3 HammerWatch::LineOfSwing(const HammerSwing& hammer) {
  return hammer.transform()->position();
}

bool HammerWatch::InTheWay(const HammerSwing& hammer, engine::Transform* head, Vec3 halfSize,
                           Vec3 point, float seconds) const {
  // A swing not yet timed may bring the head down at any moment.
  const std::optional<Vec3> foreseen = Foresee(hammer, head, seconds);
  if (!foreseen) return true;
  const Vec3 at = *foreseen;
  const float across = std::hypot(at.x - point.x, at.z - point.z);
  const bool low = at.y - halfSize.y < point.y + settings_.riderHeight;
  return low && across < halfSize.x + settings_.clearance;
}

bool HammerWatch::ClearDuring(const HammerSwing& hammer, Vec3 point, float from, float to) const {
  if (to > kHorizon) return false;
  // One step past `to`, so that the reading holds the sample at or after it.
  return Read(hammer, point, to + settings_.sampleEvery).Clear(from, to);
}

float HammerWatch::TimeToCover(float distance, float speed, float target,
                               float changeWithin) const {
  if (distance <= 0.0f) return 0.0f;
  speed = std::max(speed, 0.0f);
  target = std::max(target, 0.1f);
  const float a = target > speed ? settings_.accelerating : -settings_.braking;
  float change = (target - speed) / a;
  float changeDistance = (speed + target) * 0.5f * change;
  if (changeDistance > changeWithin) {
    // The speed stops changing part way, and what it is by then is held.
    changeWithin = std::max(changeWithin, 0.0f);
    const float reached = std::sqrt(std::max(0.0f, speed * speed + 2.0f * a * changeWithin));
    if (reached < 0.1f) return 1e9f;  // it never gets going, or stops short of the point
    change = (reached - speed) / a;
    changeDistance = changeWithin;
    target = reached;
  }
  if (changeDistance >= distance) {
    // Reaches the point while still changing speed: solve d = u t + a t^2 / 2.
    const float root = speed * speed + 2.0f * a * distance;
    if (root <= 0.0f) return 1e9f;  // stops short of it
    return (std::sqrt(root) - speed) / a;
  }
  return change + (distance - changeDistance) / target;
}

HammerWatch::Reading HammerWatch::Read(const HammerSwing& hammer, Vec3 point, float seconds) const {
  Reading reading;
  reading.step = settings_.sampleEvery;
  const int samples = static_cast<int>(seconds / reading.step) + 1;
  const Vec3 halfSize = HeadHalfSize(hammer);
  engine::Transform* head = Head(hammer);
  reading.inTheWayBefore.assign(samples + 1, 0);
  for (int k = 0; k < samples; ++k)
    reading.inTheWayBefore[k + 1] =
        reading.inTheWayBefore[k] +
        (InTheWay(hammer, head, halfSize, point, static_cast<float>(k) * reading.step) ? 1 : 0);
  return reading;
}

bool HammerWatch::Reading::Clear(float from, float to) const {
  const int samples = static_cast<int>(inTheWayBefore.size()) - 1;
  const int last = static_cast<int>(std::ceil(to / step));
  if (last >= samples) return false;
  if (last < 0) return true;
  const int first = std::max(0, static_cast<int>(std::floor(from / step)));
  return inTheWayBefore[last + 1] == inTheWayBefore[first];
}

float HammerWatch::Reading::Room(float from, float to, float most) const {
  float before = 0.0f, after = 0.0f;
  while (before < most && Clear(from - before - step, to)) before += step;
  while (after < most && Clear(from, to + after + step)) after += step;
  return std::min({before, after, most});
}

std::optional<float> HammerWatch::SafeSpeed(const HammerSwing& hammer, Vec3 point, float distance,
                                            float speed, float fastest, Way way) const {
  const Reading reading = Read(hammer, point, kHorizon);
  const float changeWithin = distance - way.holdFrom;
  const float half = way.bold ? settings_.boldHalfLength : settings_.passHalfLength;
  const float margin = way.bold ? settings_.boldMargin : settings_.margin;
  std::optional<float> roomiest;
  float mostRoom = -1.0f;
  for (float v = fastest; v >= settings_.slowest - 1e-3f; v -= settings_.speedStep) {
    const float from = TimeToCover(distance - half, speed, v, changeWithin) + way.delay - margin;
    const float to = TimeToCover(distance + half, speed, v, changeWithin) + way.delay + margin;
    if (!reading.Clear(from, to)) continue;
    const float room = reading.Room(from, to, way.room);
    if (room >= way.room - 1e-4f) return v;
    if (room > mostRoom) {
      mostRoom = room;
      roomiest = v;
    }
  }
  return roomiest;
}

float HammerWatch::StandingStart(const HammerSwing& hammer, Vec3 point, float fastest,
                                 Way way) const {
  const float half = way.bold ? settings_.boldHalfLength : settings_.passHalfLength;
  const float margin = way.bold ? settings_.boldMargin : settings_.margin;
  const float farthest = settings_.farthestWait;
  auto window = [&](float distance) {
    const float changeWithin = distance - way.holdFrom;
    return std::pair(
        TimeToCover(distance - half, 0.0f, fastest, changeWithin) + way.delay - margin,
        TimeToCover(distance + half, 0.0f, fastest, changeWithin) + way.delay + margin);
  };
  // Every moment of one whole swing is a start worth trying, each against one reading of the
  // head's way over that swing and the longest ride after it. A start must stay good for half
  // a look's time either way: the rider sees the moment only when he looks.
  const float swing = SwingPeriod(hammer);
  const float longest = std::min(window(farthest).second, 30.0f);
  const Reading reading = Read(hammer, point, swing + longest + 1.0f);
  const float wanted = 0.5f * settings_.lookEvery;
  for (float distance = half + 0.5f; distance < farthest; distance += 0.5f) {
    const auto [from, to] = window(distance);
    for (float start = 0.0f; start <= swing; start += settings_.sampleEvery)
      if (reading.Clear(start + from, start + to) &&
          reading.Room(start + from, start + to, wanted) >= wanted - 1e-4f)
        return distance;
  }
  return farthest;
}
