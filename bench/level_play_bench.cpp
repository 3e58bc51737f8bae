// One frame of level play: the level controller's per-frame rules, the countdown and the sound
// manager's mute rules over a level of three checkpoints and a 40-entry level-selection grid.
#include <benchmark/benchmark.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/level_play/gameplay.h"
#include "game/level_play/timer.h"
#include "game/process_state.h"
#include "game/state/control_hub.h"

namespace {

// A level that neither ends nor runs out of time while it is measured.
void BuildLevel(engine::Scene& scene) {
  scene.CreateObject(controlHub::kObjectName)->AddComponent<controlHub>();
  engine::GameObject* sound = scene.CreateObject("Sound");
  auto* manager = sound->AddComponent<SoundManager>();
  manager->MusicAudioSource = scene.CreateObject("Music")->AddComponent<engine::AudioSource>();
  manager->SoundAudioSource = scene.CreateObject("Effects")->AddComponent<engine::AudioSource>();
  engine::GameObject* clock = scene.CreateObject("Timer");
  clock->AddComponent<Timer>()->timeField = clock->AddComponent<engine::Text>();

  auto* g = scene.CreateObject("Gameplay")->AddComponent<Gameplay>();
  Gameplay::Level level;
  level.levelObject = scene.CreateObject("Level");
  level.startingLocation = scene.CreateObject("Start")->transform();
  level.checkPoints = scene.CreateObject("Checkpoints", level.levelObject->transform());
  // About 31 years of game time, so the countdown cannot run out however many iterations the
  // library chooses.
  level.levelTime = 1e9f;
  for (int i = 0; i < 3; ++i) scene.CreateObject("Checkpoint", level.checkPoints->transform());
  // push_back copies the struct, so every field has to be filled in before this line; later
  // changes to the local would not reach the controller.
  g->levels.push_back(level);
  g->Bikes.push_back(scene.CreateObject("Bike"));
  // The bike is switched off before the first frame runs.
  g->Bikes.back()->SetActive(false);
  g->savedTransform = scene.CreateObject("Saved pose")->transform();
  g->BossterFiller = scene.CreateObject("Booster")->AddComponent<engine::Image>();
  g->coinsObj.coinText = scene.CreateObject("Coins")->AddComponent<engine::Text>();
  g->revival.coinCountText = scene.CreateObject("Revive coins")->AddComponent<engine::Text>();
  g->revival.coinlevelcomptext = scene.CreateObject("End coins")->AddComponent<engine::Text>();
  g->BikeButtons = scene.CreateObject("Bike buttons");
  g->StuntsButtons = scene.CreateObject("Stunt buttons");
  g->dialogs.loadingScreen = scene.CreateObject("Loading");
  g->dialogs.loadingScreen->SetActive(false);
  g->dialogs.levelSelection.levels = scene.CreateObject("Grid");
  // The grid's entries are direct children of the levels object, each with its own button.
  for (int i = 0; i < 40; ++i)
    scene.CreateObject("Entry", g->dialogs.levelSelection.levels->transform())
        ->AddComponent<engine::Button>();
}

void BM_LevelPlayFrame(benchmark::State& state) {
  // The library may call this function several times with different iteration counts. Resetting
  // here and at the end gives each call the same starting state.
  ResetProcessState();
  engine::Log::SetConsoleEnabled(false);
  engine::Runtime rt;
  // The builder runs when the scene is loaded, not when it is registered.
  rt.AddScene("GamePlay", [](engine::Scene& s) { BuildLevel(s); });
  rt.LoadSceneNow(0);
  // One untimed frame takes the components' start-up work out of the measurement.
  rt.Frame(1.0 / 60.0);
  // Raised after that first frame, once the components have started, and before timing begins, so
  // the measured frames follow the start signal.
  Gameplay::OnTimeStart.Raise();
  for (auto _ : state) rt.Frame(1.0 / 60.0);
  // Counts one item per frame, so the items-per-second figure reads as frames per second.
  state.SetItemsProcessed(state.iterations());
  // Shut down explicitly, because the destructor of rt runs only at the end of the function, after
  // the process state has already been reset.
  rt.Shutdown();
  ResetProcessState();
}
BENCHMARK(BM_LevelPlayFrame);

}  // namespace

BENCHMARK_MAIN();
