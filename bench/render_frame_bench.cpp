// Rendered frame time of a gameplay frame at 1280x720: one whole frame of the runtime (update
// and drawing) through to the finished picture, with the draw calls it took. The frame is the
// gameplay scene's once it holds a course (at least kCoursePieces pieces), else the demo
// course. Run it on a virtual display (xvfb-run) to measure Mesa's software renderer; the last
// line printed is the median.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "content/scenes/build_list.h"
#include "content/scenes/demo_scene.h"
#include "engine/core/runtime.h"
#include "engine/render/game_window.h"
#include "engine/render/render_system.h"
#include "game/process_state.h"

namespace {

constexpr int kCoursePieces = 50;

struct Figures {
  std::vector<double> frameMs;
  int drawCalls = 0;
  int pieces = 0;
  const char* scene = "";
};
Figures g_figures;

void BM_GameplayFrame(benchmark::State& state) {
  ResetProcessState();
  engine::GameWindow window("Ramp Rider benchmark", 1280, 720);
  window.SetVsync(false);
  {
    engine::Runtime runtime;
    content::RegisterScenes(runtime);
    const int demo = content::RegisterDemoScene(runtime);
    auto& render = runtime.AddSystem(std::make_unique<engine::RenderSystem>(window));
    g_figures.scene = "GamePlay";
    runtime.LoadSceneNow(g_figures.scene);
    for (int warmUp = 0; warmUp < 5; ++warmUp) runtime.Frame(1.0 / 60.0);
    if (render.instanceCount() < kCoursePieces) {
      g_figures.scene = content::kDemoSceneName;
      runtime.LoadSceneNow(demo);
      for (int warmUp = 0; warmUp < 5; ++warmUp) runtime.Frame(1.0 / 60.0);
    }
    glFinish();
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      runtime.Frame(1.0 / 60.0);
      window.Swap();
      glFinish();
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      g_figures.frameMs.push_back(took.count());
    }
    g_figures.drawCalls = render.drawCalls();
    g_figures.pieces = render.instanceCount();
    state.counters["draw_calls"] = render.drawCalls();
    state.counters["pieces"] = render.instanceCount();
    runtime.Shutdown();
    render.ReleaseGpu();
  }
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  try {
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_render: %s\n", e.what());
    return 1;
  }
  benchmark::Shutdown();
  SDL_Quit();
  auto& ms = g_figures.frameMs;
  if (ms.empty()) return 1;
  std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
  std::printf(
      "median rendered frame: %.2f ms at 1280x720 (scene %s, %d draw calls, %d pieces, %zu "
      "frames)\n",
      ms[ms.size() / 2], g_figures.scene, g_figures.drawCalls, g_figures.pieces, ms.size());
  return 0;
}
