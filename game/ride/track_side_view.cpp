#include "game/ride/track_side_view.h"

#include <cmath>

#include "engine/core/transform.h"

using engine::Vec3;

Vec3 TrackSideView::StandFor(const engine::Transform& bike) {
  // Only the heading counts: a bike that is turning over must not put the stand in the sky.
  const float yaw = bike.eulerAngles().y * engine::kDegToRad;
  const Vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
  const Vec3 right(forward.z, 0.0f, -forward.x);
  return bike.position() + right * kSide + forward * kAhead + Vec3(0.0f, kHeight, 0.0f);
}

void TrackSideView::Frame(engine::Transform& camera, const engine::Transform& bike) {
  if (!stand_ || glm::distance(*stand_, bike.position()) > kRange) stand_ = StandFor(bike);
  camera.SetPosition(*stand_);
  camera.LookAt(bike.position() + Vec3(0.0f, kAimHeight, 0.0f), engine::Up());
}
