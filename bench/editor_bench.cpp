// Editing a big level in the editor scene, headless: one edit of a 500-piece course (a move of
// the selection, then its undo), each followed by the frame that shows it, against a frame
// with no edit. The edit rebuilds the level from the document, runs the checks and lays the
// marks again, so this is the editor's own cost of a change; drawing is the renderer's and is
// measured in the page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "content/editor_ui/editor_controller.h"
#include "content/editor_ui/editor_session.h"
#include "content/scenes/build_list.h"
#include "content/scenes/editor_scene.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/ads/services.h"
#include "game/process_state.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr size_t kPieces = 500;

// A new level with straights laid on until it holds kPieces pieces, in a long snake of rows.
void OpenBigLevel() {
  content::EditorSession::State& state = content::EditorSession::OpenNew();
  content::LevelDocument& doc = state.document;
  for (int i = 0; doc.level().pieces.size() < kPieces; ++i) {
    const float x = static_cast<float>(i / 40) * 12.0f;
    const float z = static_cast<float>(i % 40) * 10.0f + 10.0f;
    doc.Place("straight", {x, 0.0f, z}, 0.0f);
  }
}

class BigLevelEditor {
 public:
  BigLevelEditor() {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    services_ = Services::InstallRecording();
    OpenBigLevel();
    content::RegisterScenes(rt_);
    rt_.LoadSceneNow(content::kEditorSceneName);
    rt_.Frame(kFrame);
    editor_ = rt_.activeScene()->FindObjectOfType<content::EditorController>();
    editor_->SelectAt({0.0f, 0.0f, 40.0f});
  }
  ~BigLevelEditor() {
    rt_.Shutdown();
    content::EditorSession::Close();
    Services::Reset();
  }

  void Edit(bool forth) {
    if (forth)
      editor_->MoveSelection({0.5f, 0.0f, 0.0f});
    else
      editor_->Undo();
    rt_.Frame(kFrame);
  }
  void Idle() { rt_.Frame(kFrame); }
  size_t pieces() const {
    return content::EditorSession::Current()->document.level().pieces.size();
  }

 private:
  engine::Runtime rt_;
  Services::Recording services_{};
  content::EditorController* editor_ = nullptr;
};

void BM_EditorEditFrame(benchmark::State& state) {
  BigLevelEditor editor;
  bool forth = true;
  for (auto _ : state) {
    editor.Edit(forth);
    forth = !forth;
  }
  state.counters["pieces"] = static_cast<double>(editor.pieces());
}
BENCHMARK(BM_EditorEditFrame)->Unit(benchmark::kMillisecond);

void BM_EditorIdleFrame(benchmark::State& state) {
  BigLevelEditor editor;
  for (auto _ : state) editor.Idle();
}
BENCHMARK(BM_EditorIdleFrame)->Unit(benchmark::kMillisecond);

double MedianMs(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2] * 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::vector<double> edits, idles;
  {
    BigLevelEditor editor;
    for (int i = 0; i < 40; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      editor.Edit(i % 2 == 0);
      auto t1 = std::chrono::steady_clock::now();
      editor.Idle();
      auto t2 = std::chrono::steady_clock::now();
      edits.push_back(std::chrono::duration<double>(t1 - t0).count());
      idles.push_back(std::chrono::duration<double>(t2 - t1).count());
    }
  }
  std::printf("row: editor, 500 pieces: an edit and its frame, median | %.1f ms | < 16.7 ms\n",
              MedianMs(edits));
  std::printf("row: editor, 500 pieces: a frame without an edit, median | %.2f ms | < 16.7 ms\n",
              MedianMs(idles));
  return 0;
}
