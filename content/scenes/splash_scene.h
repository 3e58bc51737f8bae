// The splash scene (build index 0): the splash picture with the game's title, the loading
// screen's bar, percentage, tips and start button, and the consent request of the first launch
// (the advertising service shows its own consent dialog over the splash).
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildSplash(engine::Scene& scene);

}  // namespace content
