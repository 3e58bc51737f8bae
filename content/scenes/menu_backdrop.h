// MenuBackdrop: the 3D world behind the main menu: the camera that glides between the menu's
// views, the sun and the weather, a ramp course, the showcase bike of the home screen and the
// garage turntable with its four display bikes and riders (in the garage's bike order).
#pragma once

namespace engine {
class Scene;
}
class MainMenu;

namespace content {

class MenuCameraRig;

struct MenuBackdrop {
  MenuCameraRig* camera = nullptr;

  // Builds the backdrop and fills the menu's 3D references (showcase rider, display bikes and
  // riders, the bikes' slide-in tween).
  static MenuBackdrop Build(engine::Scene& scene, MainMenu* menu);
};

}  // namespace content
