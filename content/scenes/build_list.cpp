#include "content/scenes/build_list.h"

#include "content/scenes/main_menu_scene.h"
#include "content/scenes/splash_scene.h"
#include "engine/core/runtime.h"
#include "game/state/control_hub.h"
#include "game/state/game_constants.h"

namespace content {

namespace {

void BuildGamePlay(engine::Scene& scene) {
  engine::GameObject* scenario = scene.CreateObject(controlHub::kObjectName);
  scenario->AddComponent<controlHub>();
}

}  // namespace

void RegisterScenes(engine::Runtime& runtime) {
  runtime.AddScene("Splash", BuildSplash);
  runtime.AddScene(GameConstants::MainMenuScene, BuildMainMenu);
  runtime.AddScene(GameConstants::GamePlayScene, BuildGamePlay);
}

}  // namespace content
