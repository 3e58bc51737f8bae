/*
 * Turns the held buttons and the stick into a steering amount each frame, sent through the camera,
 * and a plain direction for the record, sent only when it changes.
 */
#include "game/level_play/steer_control.h"

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "game/bike/bike_camera.h"
#include "game/bike/bike_control.h"
#include "game/level/level_in_play.h"

void SteerControl::Hold(int side, bool held) {
  (side < 0 ? left_ : right_) = held;
}

void SteerControl::Update() {
  BikeCamera* cam = camera.get();
  if (!cam) return;
  // Both buttons held cancel to 0, which SteeringFeel::Step handles as a release.
  const int pressed = (right_ ? 1 : 0) - (left_ ? 1 : 0);
  const float stick = engine::Input::StickX();
  const BikeControl* bike = cam->ridden();
  // Without a ridden bike the speed of 0 gives the unreduced amount.
  const float speed = bike ? bike->speed : 0.0f;
  cam->BikeSteer(feel.Step(engine::Time::deltaTime(), pressed, stick, speed));
  // The record keeps the rider's plain wish: which way, and how far the stick is pushed.
  const float stickAmount = feel.StickAmount(stick);
  const float direction = stickAmount != 0.0f ? stickAmount : static_cast<float>(pressed);
  if (direction != lastDirection_ && gameplay) gameplay->Steer(direction);
  lastDirection_ = direction;
}
