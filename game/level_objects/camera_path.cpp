/*
 * Advances a clock each frame, places the object at the pose its keys give for that time, and
 * reports the end once. PoseAt is a plain lookup that changes no state of the path.
 */
#include "game/level_objects/camera_path.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"

bool CameraPath::PoseAt(float seconds, engine::Vec3& position, engine::Quat& rotation) const {
  if (keys.empty()) return false;
  // The search is for a strictly later key, so b.time is above `seconds` and a.time is not: the
  // division below never meets zero, even when two keys share a time. With keys at 2 and 4, second
  // 2.5 gives t = 0.25.
  auto after =
      std::find_if(keys.begin(), keys.end(), [seconds](const Key& k) { return k.time > seconds; });
  if (after == keys.begin() || after == keys.end()) {
    const Key& k = after == keys.begin() ? keys.front() : keys.back();
    position = k.position;
    rotation = engine::QuatFromEuler(k.eulerAngles);
    return true;
  }
  const Key& a = *(after - 1);
  const Key& b = *after;
  const float t = (seconds - a.time) / (b.time - a.time);
  position = glm::mix(a.position, b.position, t);
  rotation =
      glm::slerp(engine::QuatFromEuler(a.eulerAngles), engine::QuatFromEuler(b.eulerAngles), t);
  return true;
}

void CameraPath::Update() {
  elapsed_ += engine::Time::deltaTime();
  engine::Vec3 position;
  engine::Quat rotation;
  if (PoseAt(elapsed_, position, rotation)) transform()->SetPositionAndRotation(position, rotation);
  if (finished_ || keys.empty() || elapsed_ < keys.back().time) return;
  // Latched before the callback runs; the final pose has been applied by then.
  finished_ = true;
  if (onFinished) onFinished();
}
