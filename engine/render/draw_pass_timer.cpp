/*
 * Measures the CPU and GPU seconds spent in each drawing pass, using scopes that open and close
 * passes on a shared stack. A Scope calls Begin when built and End when destroyed; End charges the
 * pass its elapsed time less that of its inner passes. All state is static, so totals build up
 * until Reset, and timing needs a current GL context.
 */
#include "engine/render/draw_pass_timer.h"

#include <ctime>

#include "engine/render/gl_api.h"

namespace engine {

namespace {

// Sums the CPU time of all the process's threads, so a pass can show more seconds than really went
// by.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The GPU's clock after everything sent so far is done; negative where there is none.
double GpuSeconds() {
#ifdef __EMSCRIPTEN__
  return -1.0;
#else
  GLint64 nanoseconds = 0;
  glGetInteger64v(GL_TIMESTAMP, &nanoseconds);
  return nanoseconds > 0 ? static_cast<double>(nanoseconds) * 1e-9 : -1.0;
#endif
}

}  // namespace

bool DrawPassTimer::enabled_ = false;
DrawPassTimer::Totals DrawPassTimer::totals_;
std::vector<DrawPassTimer::Open> DrawPassTimer::open_;

const char* DrawPassName(DrawPass pass) {
  switch (pass) {
    case DrawPass::Clear:
      return "clearing the screen";
    case DrawPass::Sky:
      return "sky";
    case DrawPass::Opaque:
      return "opaque pieces";
    case DrawPass::SeeThrough:
      return "see-through pieces";
    case DrawPass::Shadows:
      return "blob shadows";
    case DrawPass::Particles:
      return "particles";
    case DrawPass::Widgets:
      return "widgets and text";
    case DrawPass::Minimap:
      return "minimap";
    case DrawPass::Count:
      break;
  }
  return "?";
}

void DrawPassTimer::Enable(bool on) {
  enabled_ = on;
  open_.clear();
}

void DrawPassTimer::Reset() {
  totals_ = Totals();
  open_.clear();
}

void DrawPassTimer::Begin(DrawPass pass) {
  glFinish();
  open_.push_back({pass, ProcessCpuSeconds(), GpuSeconds()});
}

void DrawPassTimer::End() {
  glFinish();
  const double cpuEnd = ProcessCpuSeconds();
  const double gpuEnd = GpuSeconds();
  const Open o = open_.back();
  open_.pop_back();
  const double cpu = cpuEnd - o.cpuStart;
  const bool gpuTimed = o.gpuStart >= 0.0 && gpuEnd >= 0.0;
  // A missing reading at either end counts as 0, which keeps the -1 marker out of the sums.
  const double gpu = gpuTimed ? gpuEnd - o.gpuStart : 0.0;
  const size_t i = static_cast<size_t>(o.pass);
  // A 5 ms pass with a 2 ms pass inside adds 3 ms here; the inner one has already added its own 2
  // ms.
  totals_.cpuSeconds[i] += cpu - o.cpuInner;
  totals_.gpuSeconds[i] += gpu - o.gpuInner;
  ++totals_.entries[i];
  totals_.gpuTimed = gpuTimed;
  // The parent gets the full elapsed time, deeper passes included, so each level subtracts only
  // its direct children.
  if (!open_.empty()) {
    open_.back().cpuInner += cpu;
    open_.back().gpuInner += gpu;
  }
}

DrawPassTimer::Scope::Scope(DrawPass pass) : timing_(DrawPassTimer::enabled()) {
  // The map's own view is one pass, whatever it draws inside.
  for (const Open& o : open_)
    if (o.pass == DrawPass::Minimap) timing_ = false;
  if (timing_) DrawPassTimer::Begin(pass);
}

DrawPassTimer::Scope::~Scope() {
  if (timing_) DrawPassTimer::End();
}

}  // namespace engine
