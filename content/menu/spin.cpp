/*
 * Computes the yaw afresh from the scene clock each frame, passing the other two angles through
 * unchanged.
 */
#include "content/menu/spin.h"

#include "engine/core/time.h"

namespace content {

void Spin::Update() {
  engine::Vec3 e = transform()->localEulerAngles();
  float yaw = startDegrees + degreesPerSecond * engine::Time::timeSinceLevelLoad();
  transform()->SetLocalEulerAngles(engine::Vec3(e.x, engine::WrapDegrees(yaw), e.z));
}

}  // namespace content
