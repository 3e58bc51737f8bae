// SteerControl: the steering widgets' controller on the driving screen. The left and right
// buttons (touch, the arrow keys, the gamepad's pad) report their presses here and the
// gamepad's stick is read here; every frame it passes the bike the amount that SteeringFeel
// makes of them (through the bike camera, as any driving widget does) and the plain direction
// to the control record.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/level_play/steering_feel.h"

class BikeCamera;
class LevelInPlay;

class SteerControl : public engine::Component {
 public:
  SteeringFeel feel;
  engine::Ref<BikeCamera> camera;
  engine::Ref<LevelInPlay> gameplay;

  // From the buttons: `side` -1 for left, 1 for right, held or let go.
  void Hold(int side, bool held);

  void Update() override;

 private:
  bool left_ = false;
  bool right_ = false;
  float lastDirection_ = 0.0f;
};
