/*
 * Polls the arrow keys each frame and writes them to the control record. Both axes are overwritten
 * even with no key held, so while this is enabled, values written by other input do not last.
 */
#include "game/level_play/bike_keyboard_control.h"

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "game/state/control_hub.h"

namespace {

// -1, 0 or 1 from a pair of opposing keys; both held cancel out.
float Axis(engine::Key negative, engine::Key positive) {
  float value = 0.0f;
  if (engine::Input::GetKey(positive)) value += 1.0f;
  if (engine::Input::GetKey(negative)) value -= 1.0f;
  return value;
}

}  // namespace

void BikeKeyboardControl::Update() {
  controlHub* hub = FindHub();
  if (!hub) return;
  hub->Vertical = Axis(engine::Key::Down, engine::Key::Up);
  hub->Horizontal = Axis(engine::Key::Left, engine::Key::Right);
}

controlHub* BikeKeyboardControl::FindHub() {
  // The weak handle reads empty once the record is destroyed, so the search by name runs again on
  // the next frame.
  if (hub_) return hub_.get();
  engine::GameObject* holder = scene()->Find(controlHub::kObjectName);
  if (holder) hub_ = holder->GetComponent<controlHub>();
  return hub_.get();
}
