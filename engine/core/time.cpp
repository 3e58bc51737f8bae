/*
 * Advances the clocks by one frame, with its length held between zero and `kMaxFrameTime`.
 */
#include "engine/core/time.h"

namespace engine {

void Time::BeginFrame(double realSeconds) {
  if (realSeconds < 0.0) realSeconds = 0.0;
  // At time scale 0.5, a stall of 2 s adds 1/3 s of real time and about 0.167 s of game time.
  if (realSeconds > kMaxFrameTime) realSeconds = kMaxFrameTime;
  s_.unscaledDeltaTime = static_cast<float>(realSeconds);
  s_.deltaTime = static_cast<float>(realSeconds * s_.timeScale);
  s_.time += realSeconds * s_.timeScale;
  s_.realtime += realSeconds;
  ++s_.frameCount;
}

}  // namespace engine
