// Time: the engine's clocks, written by the Runtime once per frame.
//
// Game time (`time`, `deltaTime`) is real frame time multiplied by the time scale; the time
// scale also scales physics. Inside a physics step `deltaTime` is the fixed step. Real time
// (`realtimeSinceStartup`, `unscaledDeltaTime`) advances by the frame times the Runtime is
// given, so a headless run with fixed frames is fully deterministic.
#pragma once

#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
  float timeScale = 1.0f;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double realtime = 0.0;
  double levelLoadTime = 0.0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};
}  // namespace detail

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  static float timeScale() { return s_.timeScale; }
  // Negative scales are refused (kept at 0).
  static void SetTimeScale(float scale) { s_.timeScale = scale < 0.0f ? 0.0f : scale; }

  static float deltaTime() { return s_.inFixedStep ? kFixedDeltaTime : s_.deltaTime; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float time() { return static_cast<float>(s_.time); }
  static float unscaledTime() { return static_cast<float>(s_.realtime); }
  static float timeSinceLevelLoad() { return static_cast<float>(s_.time - s_.levelLoadTime); }
  static float realtimeSinceStartup() { return static_cast<float>(s_.realtime); }
  static uint64_t frameCount() { return s_.frameCount; }
  static bool inFixedStep() { return s_.inFixedStep; }

  static double timePrecise() { return s_.time; }
  static double realtimePrecise() { return s_.realtime; }

  // Engine side: only the Runtime and tests call these.
  static void BeginFrame(double realSeconds);
  static void SetInFixedStep(bool v) { s_.inFixedStep = v; }
  static void MarkLevelLoaded() { s_.levelLoadTime = s_.time; }
  static void Reset() { s_ = detail::TimeState(); }

 private:
  static inline detail::TimeState s_;
};

}  // namespace engine
