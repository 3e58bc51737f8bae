// Start-up of a level with many coins: the free-coins arena with 1,000 and 10,000 coins, built
// the way the gameplay scene builds it (the course before the level controller), from the
// scene's load to the end of its first frame, when every coin has started.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "content/levels/level_builder.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level_play/gameplay.h"
#include "game/process_state.h"
#include "game/state/control_hub.h"
#include "game/state/saved_state.h"

namespace {

content::LevelData Arena(int coins) {
  content::LevelData arena;
  arena.number = content::LevelData::kFreeCoinsLevel;
  const int side = static_cast<int>(std::ceil(std::sqrt(coins)));
  for (int i = 0; i < coins; ++i)
    arena.coins.push_back(
        {2.0f * static_cast<float>(i % side), 1.0f, 2.0f * static_cast<float>(i / side)});
  return arena;
}

// The arena, then the level controller with what it needs to set a level up.
void BuildArena(engine::Scene& scene, const content::LevelData& arena) {
  content::BuiltLevel built = content::LevelBuilder(scene, nullptr).Build(arena);
  scene.CreateObject(controlHub::kObjectName)->AddComponent<controlHub>();
  auto* g = scene.CreateObject("Gameplay")->AddComponent<Gameplay>();
  g->coinsObj.CoinObject = built.root;
  g->Bikes.push_back(scene.CreateObject("Bike"));
  g->Bikes.back()->SetActive(false);
  g->savedTransform = scene.CreateObject("Saved pose")->transform();
  g->BossterFiller = scene.CreateObject("Booster")->AddComponent<engine::Image>();
  g->coinsObj.coinText = scene.CreateObject("Coins")->AddComponent<engine::Text>();
  g->revival.coinCountText = scene.CreateObject("Revive coins")->AddComponent<engine::Text>();
  g->revival.coinlevelcomptext = scene.CreateObject("End coins")->AddComponent<engine::Text>();
}

// Seconds from the load of a scene of `coins` coins to the end of its first frame.
double StartSeconds(const content::LevelData& arena) {
  ResetProcessState();
  engine::Log::SetConsoleEnabled(false);
  engine::Runtime rt;
  SavedState::Write(SavedState::LevelSelected, content::LevelData::kFreeCoinsLevel);
  rt.AddScene("GamePlay", [&arena](engine::Scene& s) { BuildArena(s, arena); });
  const auto start = std::chrono::steady_clock::now();
  rt.LoadSceneNow(0);
  rt.Frame(1.0 / 60.0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rt.Shutdown();
  ResetProcessState();
  return seconds;
}

void BM_CoinsStart(benchmark::State& state) {
  const content::LevelData arena = Arena(static_cast<int>(state.range(0)));
  for (auto _ : state) state.SetIterationTime(StartSeconds(arena));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CoinsStart)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double seconds = StartSeconds(Arena(10000));
  std::printf("row: 10,000 coins: scene load to the end of the first frame | %.0f ms | < 1 s\n",
              seconds * 1000.0);
  return 0;
}
