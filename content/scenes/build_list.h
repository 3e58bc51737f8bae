// The game's build list: which scene builders make up the game, in build-index order
// (0 "Splash", 1 "MainMenu", 2 "GamePlay", 3 "Replay", 4 "Editor").
#pragma once

namespace engine {
class Runtime;
}

namespace content {

void RegisterScenes(engine::Runtime& runtime);

}  // namespace content
