// A big player's level: 500 pieces laid by the editor's own commands (a winding raised road,
// gates, coins, kickers). How long it takes to load (its text parsed and built into a scene by
// the real LevelBuilder, to the end of the scene's first frame), and what one edit costs in the
// editor (the checks that run after every edit, and a placing with them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench/median_timer.h"
#include "content/editor/editor_palette.h"
#include "content/editor/level_checks.h"
#include "content/editor/level_document.h"
#include "content/editor/level_writer.h"
#include "content/editor/piece_shape.h"
#include "content/levels/level_builder.h"
#include "content/levels/level_parser.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/process_state.h"

namespace {

using content::LevelData;
using content::LevelDocument;
using engine::Vec3;

constexpr size_t kPieces = 500;

// Straights and bends in a long zigzag, a gate every tenth road piece, coins along the road,
// then kickers on it until the level has exactly kPieces pieces.
LevelDocument BigLevel() {
  LevelDocument doc = LevelDocument::NewLevel(LevelData::kFirstPlayerLevel);
  Vec3 at(0.0f, 0.0f, 5.0f);
  float heading = 0.0f;
  std::vector<std::pair<Vec3, float>> road;
  int turn = 1;
  for (int i = 0; doc.level().pieces.size() + 12 < kPieces - 40; ++i) {
    if (i % 8 < 6) {
      const Vec3 centre = at + content::Yawed({0, 0, 5}, heading);
      doc.Place("straight", centre, heading);
      road.push_back({centre, heading});
      at += content::Yawed({0, 0, 10}, heading);
    } else {
      const float r = content::EditorPalette::kBendRadius, s = 0.70710678f;
      const float side = static_cast<float>(turn);
      doc.Place(turn > 0 ? "bend-right" : "bend-left",
                at + content::Yawed({side * r * (1 - s) * 0.5f, 0, r * s * 0.5f}, heading),
                heading);
      at += content::Yawed({side * r * (1 - s), 0, r * s}, heading);
      heading += 45.0f * side;
      if (i % 8 == 7) turn = -turn;
    }
  }
  for (size_t i = 0; i < road.size(); ++i) {
    const auto& [centre, yaw] = road[i];
    if (i % 10 == 5) doc.Place("checkpoint", centre, yaw);
    doc.Place("coin", centre + content::Yawed({0, 0, -2}, yaw), yaw);
  }
  doc.Place("finish", road.back().first, road.back().second);
  for (size_t i = 0; doc.level().pieces.size() < kPieces; ++i) {
    const auto& [centre, yaw] = road[(i * 7) % road.size()];
    doc.Place("kicker", centre + content::Yawed({0, 0, 2}, yaw), yaw);
  }
  return doc;
}

// Seconds from the load of a scene holding the level, parsed from its text, to the end of the
// scene's first frame.
double LoadSeconds(const std::string& text) {
  ResetProcessState();
  engine::Log::SetConsoleEnabled(false);
  engine::Runtime rt;
  rt.AddScene("GamePlay", [&text](engine::Scene& scene) {
    const content::LevelParseResult read = content::LevelParser::Parse(text, "level_100.json");
    if (!read.ok()) return;
    content::LevelBuilder(scene, nullptr).Build(*read.level).root->SetActive(true);
  });
  const auto start = std::chrono::steady_clock::now();
  rt.LoadSceneNow(0);
  rt.Frame(1.0 / 60.0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rt.Shutdown();
  ResetProcessState();
  return seconds;
}

const LevelDocument& Big() {
  static const LevelDocument doc = BigLevel();
  return doc;
}

void BM_Load500Pieces(benchmark::State& state) {
  const std::string text = content::LevelWriter::ToJson(Big().level());
  for (auto _ : state) state.SetIterationTime(LoadSeconds(text));
}
BENCHMARK(BM_Load500Pieces)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Parse500Pieces(benchmark::State& state) {
  const std::string text = content::LevelWriter::ToJson(Big().level());
  for (auto _ : state)
    benchmark::DoNotOptimize(content::LevelParser::Parse(text, "level_100.json"));
}
BENCHMARK(BM_Parse500Pieces)->Unit(benchmark::kMillisecond);

void BM_Checks500Pieces(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::LevelChecks::Run(Big().level()));
}
BENCHMARK(BM_Checks500Pieces)->Unit(benchmark::kMillisecond);

// One edit as the editor makes it: the placing, then the problems shown after it.
void BM_PlaceAndCheck500Pieces(benchmark::State& state) {
  LevelDocument doc = Big();
  for (auto _ : state) {
    doc.Place("coin", {3, 0, 40}, 0);
    benchmark::DoNotOptimize(doc.Problems());
    state.PauseTiming();
    doc.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlaceAndCheck500Pieces)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const LevelDocument& big = Big();
  if (big.level().pieces.size() != kPieces || !big.Problems().empty()) {
    std::printf("row: 500-piece level | not made: %zu pieces, %zu problems |\n",
                big.level().pieces.size(), big.Problems().size());
    return 1;
  }
  const std::string text = content::LevelWriter::ToJson(big.level());
  const double load = MedianMicros([&] { LoadSeconds(text); }, 5) / 1000.0;
  std::printf("row: 500-piece level: parse and build to the first frame | %.1f ms | < 100 ms\n",
              load);
  const double checks =
      MedianMicros([&] { benchmark::DoNotOptimize(content::LevelChecks::Run(big.level())); }, 21) /
      1000.0;
  std::printf("row: 500-piece level: the editor's checks after an edit | %.2f ms | < 16 ms\n",
              checks);
  LevelDocument doc = big;
  const double edit = MedianMicros(
                          [&] {
                            doc.Place("coin", {3, 0, 40}, 0);
                            benchmark::DoNotOptimize(doc.Problems());
                            doc.Undo();
                          },
                          21) /
                      1000.0;
  std::printf("row: 500-piece level: one placing with its checks | %.2f ms | < 16 ms\n", edit);
  return 0;
}
