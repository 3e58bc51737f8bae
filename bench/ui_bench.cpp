// Pointer hit tests on a menu-sized canvas: a tap walks every widget from the top down.
#include <benchmark/benchmark.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace {

using engine::Vec2;

// `panels` level grids of 5 x 4 entries, each entry a button with an icon and a label.
void BuildMenu(engine::Scene& scene, int panels) {
  engine::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  for (int p = 0; p < panels; ++p) {
    engine::GameObject* panel = scene.CreateObject("Grid", canvas->transform());
    // Every panel gets the same placement, so the grids lie on top of one another and more panels
    // mean a deeper stack, not a wider menu.
    panel->AddComponent<engine::UIRect>()->Place(Vec2(0.5f), Vec2(0.0f), Vec2(1000, 600));
    panel->AddComponent<engine::Image>();
    for (int i = 0; i < 20; ++i) {
      engine::GameObject* entry = scene.CreateObject("Entry", panel->transform());
      // Column is i % 5 and row is i / 5: entry 7 gets offset (410, 165). Steps of 195 and 145
      // leave gaps of 15 between 180 x 130 entries.
      entry->AddComponent<engine::UIRect>()->Place(
          Vec2(0.0f), Vec2(20.0f + 195.0f * (i % 5), 20.0f + 145.0f * (i / 5)), Vec2(180, 130));
      entry->AddComponent<engine::Image>();
      entry->AddComponent<engine::Button>();
      scene.CreateObject("Lock", entry->transform())->AddComponent<engine::Image>();
      scene.CreateObject("Label", entry->transform())->AddComponent<engine::Text>();
    }
  }
  scene.FinishBuilding();
}

void BM_HitTest(benchmark::State& state) {
  engine::Scene scene("Menu", 1);
  BuildMenu(scene, static_cast<int>(state.range(0)));
  std::vector<engine::Scene*> layers{&scene};
  int i = 0;
  for (auto _ : state) {
    // 97 shares no factor with 1280, nor 53 with 720, so the points spread over the whole area,
    // hits and misses mixed, and are the same in every run.
    Vec2 p(static_cast<float>((i * 97) % 1280), static_cast<float>((i * 53) % 720));
    benchmark::DoNotOptimize(engine::PointerDispatcher::HitTest(p, layers));
    ++i;
  }
  // BuildMenu creates one canvas plus 61 objects per panel: 62, 245 and 977 for the three
  // arguments below.
  state.counters["widgets"] = static_cast<double>(scene.objects().size());
}
BENCHMARK(BM_HitTest)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
