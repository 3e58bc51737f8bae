/*
 * Each frame turns its object about Y by degreesPerSecond times delta time.
 */
#include "content/levels/coin_spin.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace content {

void CoinSpin::Update() {
  transform()->Rotate(engine::Vec3(0.0f, degreesPerSecond * engine::Time::deltaTime(), 0.0f));
}

}  // namespace content
