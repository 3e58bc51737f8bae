// Rendered frame time at 1280x720: one whole frame of the runtime (update and drawing) through
// to the finished picture, while the autoplay driver rides level 8 of the gameplay scene
// (started again whenever it ends). Run it on a virtual display (xvfb-run) to measure Mesa's
// software renderer.
//
// After the Google Benchmark table it rides a fixed number of frames (--ride-frames=N, 900 by
// default) and prints, as "row:" lines for scripts/bench, the median and 99th percentile frame
// time and where each frame's CPU time went, drawing included.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame_split.h"
#include "bench/level_ride.h"
#include "content/scenes/build_list.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/core/frame_phases.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/draw_pass_timer.h"
#include "engine/render/game_window.h"
#include "engine/render/gl_program.h"
#include "engine/render/render_system.h"
#include "game/process_state.h"

namespace {

constexpr int kLevel = 8;
constexpr int kReloads = 5;

// The game's scenes drawn in a 1280x720 window, level 8 ridden.
class WindowedRide {
 public:
  WindowedRide() : window_("Ramp Rider benchmark", 1280, 720), ride_(runtime_, kLevel) {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    window_.SetVsync(false);
    content::RegisterScenes(runtime_);
    render_ = &runtime_.AddSystem(std::make_unique<engine::RenderSystem>(window_));
    // The ride's sound plays through OpenAL, as the game's and the page's do, on OpenAL's
    // output without a sound card (mixed on its own thread, as a card's is) unless told
    // otherwise: with the silent back end the frame would send no sound settings at all.
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (auto audio = engine::OpenAlAudioBackend::Open())
      engine::AudioBackend::Install(runtime_, std::move(audio));
    // The first load also fills the renderer's caches; the median of the next few is what
    // a restart costs.
    std::vector<double> loads;
    for (int i = 0; i < 1 + kReloads; ++i) {
      engine::FramePhases::Enable(true);
      engine::FramePhases::Reset();
      if (!ride_.Start()) throw std::runtime_error("the gameplay scene did not load");
      loads.push_back(engine::FramePhases::Seconds(engine::FramePhase::SceneLoad));
      engine::FramePhases::Enable(false);
    }
    firstLoadSeconds_ = loads.front();
    loads.erase(loads.begin());
    std::sort(loads.begin(), loads.end());
    loadSeconds_ = loads[loads.size() / 2];
    WarmUp();
  }
  // The level from its start again, after the warm-up: every timed run then rides the same
  // frames of it, as the page's runs do.
  void Restart() {
    if (!ride_.Start()) throw std::runtime_error("the gameplay scene did not load");
    WarmUp();
  }
  ~WindowedRide() {
    runtime_.Shutdown();
    render_->ReleaseGpu();
    ResetProcessState();
  }

  // One frame through to the finished picture; milliseconds of wall time. `split` (if any, a
  // FrameSplit or an AsideDrawingTimer) sees the runtime's frame. The level starts again,
  // untimed, once it has ended.
  template <class Split = FrameSplit>
  double Frame(Split* split) {
    const auto start = std::chrono::steady_clock::now();
    // The split sees the runtime's frame alone; whether the level has ended is the
    // benchmark's question, not the game's work.
    if (split) split->BeginFrame();
    ride_.Step();
    if (split) split->EndFrame();
    const bool going = ride_.Riding();
    window_.Swap();
    glFinish();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (!going) ride_.Start();
    return took.count();
  }

  const engine::RenderSystem& render() const { return *render_; }
  engine::GameWindow& window() { return window_; }
  // The gameplay scene's load (with the renderer's share), the first time and once again.
  double firstLoadSeconds() const { return firstLoadSeconds_; }
  double loadSeconds() const { return loadSeconds_; }

 private:
  void WarmUp() {
    for (int warmUp = 0; warmUp < 5; ++warmUp) ride_.Frame();
    glFinish();
  }

  engine::GameWindow window_;
  engine::Runtime runtime_;
  LevelRide ride_;
  engine::RenderSystem* render_ = nullptr;
  double firstLoadSeconds_ = 0.0;
  double loadSeconds_ = 0.0;
};

void BM_GameplayFrame(benchmark::State& state) {
  WindowedRide ride;
  for (auto _ : state) state.SetIterationTime(ride.Frame<FrameSplit>(nullptr) / 1000.0);
  state.counters["draw_calls"] = ride.render().drawCalls();
  state.counters["pieces"] = ride.render().instanceCount();
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

int TakeRideFrames(int& argc, char** argv) {
  int frames = 900;
  const char* flag = "--ride-frames=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], flag, std::strlen(flag)) != 0) continue;
    frames = std::max(1, std::atoi(argv[i] + std::strlen(flag)));
    std::copy(argv + i + 1, argv + argc, argv + i);
    --argc;
    break;
  }
  return frames;
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  size_t rank = static_cast<size_t>(fraction * static_cast<double>(values.size()));
  return values[std::min(rank, values.size() - 1)];
}

// Where the drawing goes, pass by pass, in a run of its own: the timer fences every pass,
// which the frame times above must not pay for.
void ReportPasses(WindowedRide& ride, int frames) {
  engine::DrawPassTimer::Reset();
  engine::DrawPassTimer::Enable(true);
  for (int i = 0; i < frames; ++i) ride.Frame<FrameSplit>(nullptr);
  engine::DrawPassTimer::Enable(false);
  const auto& t = engine::DrawPassTimer::totals();
  double cpuTotal = 0.0;
  for (size_t i = 0; i < engine::DrawPassTimer::kPasses; ++i) {
    const double cpuMs = t.cpuSeconds[i] * 1e3 / frames;
    cpuTotal += cpuMs;
    char figure[160];
    if (t.gpuTimed)
      std::snprintf(figure, sizeof figure, "%.2f ms CPU, %.2f ms GPU clock per frame (%d calls)",
                    cpuMs, t.gpuSeconds[i] * 1e3 / frames, t.entries[i]);
    else
      std::snprintf(figure, sizeof figure, "%.2f ms CPU per frame (%d calls)", cpuMs, t.entries[i]);
    FrameSplit::Row("level " + std::to_string(kLevel) + " drawing, " +
                        engine::DrawPassName(static_cast<engine::DrawPass>(i)),
                    figure, "");
  }
  char figure[96];
  std::snprintf(figure, sizeof figure, "%.1f ms CPU per frame, all threads", cpuTotal);
  FrameSplit::Row("level " + std::to_string(kLevel) + " drawing, every pass", figure, "");
}

// The same frames split on the wall clock, as the page's are (a browser has no CPU clock):
// their median is the figure to set beside the page's, taken the same way.
void ReportWallClockSplit(WindowedRide& ride, int frames) {
  {
    ride.Restart();
    FrameSplit split(&FrameSplit::SteadySeconds);
    for (int i = 0; i < frames; ++i) ride.Frame(&split);
    FrameSplit::Row("level " + std::to_string(kLevel) +
                        " frame, windowed: the game's work aside drawing, wall clock",
                    split.AsideDrawingFigure(), "");
  }
  ride.Restart();
  AsideDrawingTimer timer(&FrameSplit::SteadySeconds);
  for (int i = 0; i < frames; ++i) ride.Frame(&timer);
  FrameSplit::Row("level " + std::to_string(kLevel) +
                      " frame, windowed: the game's work aside drawing, wall clock, few reads",
                  timer.Figure(), "");
}

// What the rasteriser charges for pixels whatever they show, in the same window: a frame with
// nothing in it (the depth clear and the swap), and a frame with one screen of the plainest
// fragments (a constant colour) and then two screens more that the depth test rejects. A frame's
// figure above is to be read against these: its fragments cost at least this much each.
void ReportPixelFloor(engine::GameWindow& window, int frames) {
  const char* vertex = R"(void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";
  const char* fragment = R"(out vec4 fragColor;
void main() { fragColor = vec4(0.3, 0.5, 0.7, 1.0); }
)";
  engine::GlProgram plain("plain", vertex, fragment);
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  plain.Use();
  glViewport(0, 0, 1280, 720);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  const auto cpuPerFrame = [&](int screens) {
    const double start = FrameSplit::ProcessCpuSeconds();
    for (int i = 0; i < frames; ++i) {
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      for (int s = 0; s < screens; ++s) glDrawArrays(GL_TRIANGLES, 0, 3);
      window.Swap();
      glFinish();
    }
    return (FrameSplit::ProcessCpuSeconds() - start) * 1e3 / frames;
  };
  cpuPerFrame(1);  // warm the shader up
  const double empty = cpuPerFrame(0), one = cpuPerFrame(1), three = cpuPerFrame(3);
  glBindVertexArray(0);
  glDeleteVertexArrays(1, &vao);
  char figure[160];
  std::snprintf(figure, sizeof figure,
                "empty frame %.1f ms; a screen of plain fragments %.1f ms more, each screen the "
                "depth test rejects %.1f ms more (CPU, all threads)",
                empty, one - empty, (three - one) / 2.0);
  FrameSplit::Row("rasteriser at 1280x720: what pixels cost", figure, "");
}

void RideAndReport(int frames) {
  WindowedRide ride;
  std::vector<double> ms;
  ms.reserve(frames);
  const double cpuAtStart = FrameSplit::ProcessCpuSeconds();
  auto split = std::make_unique<FrameSplit>();
  for (int i = 0; i < frames; ++i) ms.push_back(ride.Frame(split.get()));
  // Everything but the game's own thread: Mesa's rasteriser threads, for the most part.
  const double processCpuMs = (FrameSplit::ProcessCpuSeconds() - cpuAtStart) * 1e3 / frames;
  char figure[160];
  std::snprintf(figure, sizeof figure,
                "median %.2f ms, p99 %.2f ms (%d frames, %d draw calls and %d for widgets)",
                Percentile(ms, 0.5), Percentile(ms, 0.99), frames, ride.render().drawCalls(),
                ride.render().widgetDrawCalls());
  FrameSplit::Row("rendered frame at 1280x720, level " + std::to_string(kLevel), figure,
                  "median < 16.7 ms");
  split->Report("level " + std::to_string(kLevel) + " frame, windowed", true);
  split.reset();
  ReportWallClockSplit(ride, frames);
  std::snprintf(figure, sizeof figure, "%.1f ms CPU per frame, all threads of the process",
                processCpuMs);
  FrameSplit::Row("level " + std::to_string(kLevel) + " frame, windowed: with the rasteriser",
                  figure, "");
  FrameSplit::Row("\"GamePlay\" scene load, level " + std::to_string(kLevel) + ", windowed",
                  FrameSplit::Micros(ride.firstLoadSeconds() * 1e6) + " first, " +
                      FrameSplit::Micros(ride.loadSeconds() * 1e6) + " again (median)",
                  "< 100 ms");
  ReportPasses(ride, frames);
  ReportPixelFloor(ride.window(), frames);
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = TakeRideFrames(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  try {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RideAndReport(frames);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_render: %s\n", e.what());
    return 1;
  }
  SDL_Quit();
  return 0;
}
