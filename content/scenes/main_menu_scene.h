// The main-menu scene (build index 1, "MainMenu"): the home screen, the mode selection, the
// two level grids, the garage, the loading screen and the overlay dialogs (daily reward,
// rating prompt, rate us, about), every button bound to its MainMenu operation with the click
// sound, the menu music, and the 3D backdrop the menu camera glides over.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildMainMenu(engine::Scene& scene);

}  // namespace content
