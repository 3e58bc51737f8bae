#include "game/level_objects/auto_stunts.h"

#include "engine/core/scene.h"
#include "game/bike/bike_camera.h"
#include "game/bike/bike_stunts.h"
#include "game/bike/trigger_tests.h"
#include "game/level/level_in_play.h"
#include "game/state/control_hub.h"

void AutoStunts::OnTriggerExit(engine::Collider* other) {
  if (!TriggerTests::PassesBodyTest(other)) return;
  if (auto* hub = engine::FindObjectOfType<controlHub>()) hub->autoStunt = true;
  if (auto* gp = LevelInPlay::Current()) {
    gp->DoAFlip360();
    ShowInSlowMotion(*gp);
  }
}

// Only a flip that is under way is worth slowing the game for: a bike that could not flip (in
// the middle of another trick, crashed) rides on at full speed.
void AutoStunts::ShowInSlowMotion(const LevelInPlay& gameplay) {
  const BikeStunts* stunts = gameplay.Bike ? gameplay.Bike->GetComponent<BikeStunts>() : nullptr;
  if (!stunts || stunts->trick() != BikeStunts::Trick::Flip) return;
  if (auto* camera = engine::FindObjectOfType<BikeCamera>()) camera->StuntCam();
}
