// BuildGamePlayScene: the "GamePlay" scene: the level controller on "gameScenario" with the
// control record, every level that loaded (the saved choice switched on), the four garage
// bikes, cameras, weather, sounds, the in-level screen and every dialog, and the intro
// cut-scene. Which level it plays comes from the saved "LevelSelected", so a script or test
// loads a level by number with a preference write and a scene load.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildGamePlayScene(engine::Scene& scene);

}  // namespace content
