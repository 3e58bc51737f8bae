// Rendered editing frames at phone size (844x390): the editor scene with a 500-piece level,
// the view panning every frame and an edit (a move of the selection, then its undo) every
// fifteenth frame, each frame through to the finished picture. Run it on a virtual display
// (xvfb-run) to measure Mesa's software renderer; the page's own figure is measured in the
// browser. Prints "row:" lines for scripts/bench.
#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "content/editor_ui/editor_controller.h"
#include "content/editor_ui/editor_session.h"
#include "content/scenes/build_list.h"
#include "content/scenes/editor_scene.h"
#include "engine/core/log.h"
#include "engine/core/pointer_input.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/game_window.h"
#include "engine/render/render_system.h"
#include "game/ads/services.h"
#include "game/process_state.h"

namespace {

constexpr int kWidth = 844, kHeight = 390;
constexpr int kFrames = 300;
constexpr int kEditEvery = 15;
constexpr size_t kPieces = 500;

void OpenBigLevel() {
  content::LevelDocument& doc = content::EditorSession::OpenNew().document;
  for (int i = 0; doc.level().pieces.size() < kPieces; ++i)
    doc.Place(
        "straight",
        {static_cast<float>(i / 40) * 12.0f, 0.0f, static_cast<float>(i % 40) * 10.0f + 10.0f},
        0.0f);
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()))];
}

}  // namespace

int main() {
  try {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    engine::GameWindow window("Ramp Rider editor benchmark", kWidth, kHeight);
    window.SetVsync(false);
    engine::PointerInput::SetWindowAspect(static_cast<float>(kWidth) / kHeight);
    Services::InstallRecording();
    OpenBigLevel();
    std::vector<double> ms;
    {
      engine::Runtime runtime;
      content::RegisterScenes(runtime);
      engine::RenderSystem& render =
          runtime.AddSystem(std::make_unique<engine::RenderSystem>(window));
      runtime.LoadSceneNow(content::kEditorSceneName);
      auto* editor = runtime.activeScene()->FindObjectOfType<content::EditorController>();
      editor->SelectAt({0.0f, 0.0f, 40.0f});
      content::EditorView& view = content::EditorSession::Current()->view;
      view.distance = 120.0f;
      for (int warmUp = 0; warmUp < 10; ++warmUp) runtime.Frame(1.0 / 60.0);
      glFinish();
      for (int f = 0; f < kFrames; ++f) {
        const auto start = std::chrono::steady_clock::now();
        view.Pan(0.0f, f < kFrames / 2 ? 1.0f : -1.0f);
        if (f % kEditEvery == 0) {
          if ((f / kEditEvery) % 2 == 0)
            editor->MoveSelection({0.5f, 0.0f, 0.0f});
          else
            editor->Undo();
        }
        runtime.Frame(1.0 / 60.0);
        window.Swap();
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
      }
      std::printf(
          "row: editing frame at %dx%d, 500 pieces, an edit every %d frames | median %.2f ms, "
          "p99 %.2f ms (%d frames, %d draw calls) | median < 16.7 ms\n",
          kWidth, kHeight, kEditEvery, Percentile(ms, 0.5), Percentile(ms, 0.99), kFrames,
          render.drawCalls());
      runtime.Shutdown();
      render.ReleaseGpu();
    }
    content::EditorSession::Close();
    Services::Reset();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_editor_render: %s\n", e.what());
    return 1;
  }
  SDL_Quit();
  return 0;
}
