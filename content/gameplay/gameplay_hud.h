// GameplayHud: the in-level screen: driving pedals and steering (bound to the bike camera and
// to the level controller's control record), boost with the bike's boost reserve, stunt
// buttons, the reset, camera and police-light buttons, coin bar, checkpoint counter, countdown,
// pause button, minimap, praise pop-up and the cut-scene's skip button.
#pragma once

#include "content/gameplay/gameplay_widget_kit.h"

class BikeCamera;
class BikeControl;
class Gameplay;
class Timer;

namespace content {

class GameplayHud {
 public:
  struct Result {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* hud = nullptr;
    engine::GameObject* mapCanvas = nullptr;
    engine::GameObject* cutSceneButtons = nullptr;
    engine::Button* skip = nullptr;
  };

  GameplayHud(const GameplayWidgetKit& kit, Gameplay& gameplay, BikeCamera& camera)
      : kit_(kit), gameplay_(gameplay), camera_(camera) {}

  // `ridden` is the bike the map centres on; `mapCamera` the top-down camera it shows.
  Result Build(engine::GameObject* ridden, engine::GameObject* mapCamera);

 private:
  void BuildDriving(engine::Transform* canvas, engine::GameObject* ridden);
  void BuildGears(engine::Transform* group, BikeControl* bike);
  void BuildBoost(engine::Transform* group);
  void BuildRecovery(engine::Transform* group, engine::GameObject* ridden);
  void BuildStunts(engine::Transform* canvas);
  void BuildStatus(engine::Transform* canvas);
  void BuildPraise(engine::Transform* canvas);
  engine::GameObject* BuildMap(engine::GameObject* ridden, engine::GameObject* mapCamera);
  void BuildCutSceneButtons(engine::Transform* canvas, Result& result);

  const GameplayWidgetKit& kit_;
  Gameplay& gameplay_;
  BikeCamera& camera_;
};

}  // namespace content
