/*
 * Gives the runtime the game's five scenes, each as a name and the function that builds it. The
 * order of the calls sets the build indices, so putting a line in between renumbers the scenes
 * after it.
 */
#include "content/scenes/build_list.h"

#include "content/gameplay/gameplay_scene.h"
#include "content/scenes/editor_scene.h"
#include "content/scenes/main_menu_scene.h"
#include "content/scenes/replay_scene.h"
#include "content/scenes/splash_scene.h"
#include "engine/core/runtime.h"
#include "game/ride/replay_player.h"
#include "game/state/game_constants.h"

namespace content {

void RegisterScenes(engine::Runtime& runtime) {
  runtime.AddScene("Splash", BuildSplash);
  runtime.AddScene(GameConstants::MainMenuScene, BuildMainMenu);
  runtime.AddScene(GameConstants::GamePlayScene, BuildGamePlayScene);
  runtime.AddScene(ReplayPlayer::kSceneName, BuildReplay);
  runtime.AddScene(kEditorSceneName, BuildEditorScene);
}

}  // namespace content
