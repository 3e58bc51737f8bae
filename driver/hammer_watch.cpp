#include "driver/hammer_watch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/level_objects/hammer_swing.h"

using engine::Vec3;

namespace {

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

bool HammerWatch::ClearDuring(const HammerSwing& hammer, Vec3 point, float from, float to) const {
  // Beyond this the swing is not worth foreseeing: the pass is replanned long before.
  constexpr float kHorizon = 8.0f;
  if (to > kHorizon) return false;
  const Vec3 half = HeadHalfSize(hammer);
  engine::Transform* headTransform = Head(hammer);
  for (float t = std::max(0.0f, from); t <= to + 1e-4f; t += settings_.sampleEvery) {
    const Vec3 head = HeadOf(hammer, headTransform, t);
    const float across = std::hypot(head.x - point.x, head.z - point.z);
    const bool low = head.y - half.y < point.y + settings_.riderHeight;
    if (low && across < half.x + settings_.clearance) return false;
  }
  return true;
}

float HammerWatch::TimeToCover(float distance, float speed, float target) const {
  if (distance <= 0.0f) return 0.0f;
  speed = std::max(speed, 0.0f);
  target = std::max(target, 0.1f);
  const float rate = target > speed ? settings_.accelerating : settings_.braking;
  const float change = std::fabs(target - speed) / rate;
  const float changeDistance = (speed + target) * 0.5f * change;
  if (changeDistance >= distance) {
    // Reaches the point while still changing speed: solve d = u t + a t^2 / 2.
    const float a = target > speed ? rate : -rate;
    const float root = speed * speed + 2.0f * a * distance;
    if (root <= 0.0f) return 1e9f;  // stops short of it
    return (std::sqrt(root) - speed) / a;
  }
  return change + (distance - changeDistance) / target;
}

std::optional<float> HammerWatch::SafeSpeed(const HammerSwing& hammer, Vec3 point, float distance,
                                            float speed, float fastest) const {
  for (float v = fastest; v >= settings_.slowest - 1e-3f; v -= settings_.speedStep) {
    const float enter = TimeToCover(distance - settings_.passHalfLength, speed, v);
    const float leave = TimeToCover(distance + settings_.passHalfLength, speed, v);
    if (ClearDuring(hammer, point, enter - settings_.margin, leave + settings_.margin)) return v;
  }
  return std::nullopt;
}
