// DrawPassTimer: where a frame's drawing goes, pass by pass, for the benchmarks.
//
// Off by default: a game frame then reads no clock and never waits for the GPU. Switched on,
// each pass is fenced by glFinish on both sides, so that the pass's own work is done inside
// it, and timed two ways: the process's CPU time (with a software renderer such as Mesa's
// llvmpipe that includes its rasteriser threads: the stand-in for what a phone's GPU does) and
// the GPU's own clock (GL_TIMESTAMP, where the driver has it; not in WebGL). The fences change
// how the frame overlaps with the GPU, so a benchmark times passes in a run of their own.
//
// Passes nest: the course map is drawn while the widgets are, and everything it draws counts
// for the map, not for the main view; a pass's time is its own, its inner passes' taken off.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

enum class DrawPass { Clear, Sky, Opaque, SeeThrough, Shadows, Particles, Widgets, Minimap, Count };

const char* DrawPassName(DrawPass pass);

class DrawPassTimer {
 public:
  static constexpr size_t kPasses = static_cast<size_t>(DrawPass::Count);
  struct Totals {
    std::array<double, kPasses> cpuSeconds{};
    std::array<double, kPasses> gpuSeconds{};
    std::array<int, kPasses> entries{};
    bool gpuTimed = false;  // false where the driver has no GPU clock
  };

  static void Enable(bool on);
  static bool enabled() { return enabled_; }
  static void Reset();
  static const Totals& totals() { return totals_; }

  // Times one pass from construction to destruction while the timer is on.
  class Scope {
   public:
    explicit Scope(DrawPass pass);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    bool timing_ = false;
  };

 private:
  struct Open {
    DrawPass pass;
    double cpuStart, gpuStart;
    double cpuInner = 0.0, gpuInner = 0.0;
  };
  static void Begin(DrawPass pass);
  static void End();

  static bool enabled_;
  static Totals totals_;
  static std::vector<Open> open_;
};

}  // namespace engine
