#include "game/level_objects/checkpoint.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/fx/minimap_marker.h"
#include "engine/physics/collider.h"
#include "game/level/level_in_play.h"
#include "game/state/game_constants.h"

void Checkpoint::ShowMarker(engine::GameObject* checkpointObject, bool shown) {
  if (!checkpointObject) return;
  if (auto* marker = checkpointObject->GetComponent<engine::MinimapMarker>())
    marker->SetShown(shown);
}

void Checkpoint::Start() {
  gameplay = LevelInPlay::Current();
}

void Checkpoint::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(GameConstants::PlayerTag)) return;
  Pass();
}

void Checkpoint::Pass() {
  if (checkpointSound) checkpointSound->Play();
  LevelInPlay* gp = gameplay.get();
  if (gp) {
    RevealNextOfLevel(*gp);
    SaveRespawnPose(*gp);
  }
  ShowMarker(gameObject(), false);
  NextCheckPointActive.Raise();
  if (gp) {
    gp->resetPosition = transform()->position();
    gp->resetHeading = transform()->eulerAngles().y;
  }
  const bool finish = gameObject()->CompareTag(kFinishTag);
  if (finish) OnparticlesEmission.Raise();
  if (gp) ++gp->currentCheckPoint;
  if (!finish) gameObject()->SetActive(false);
}

void Checkpoint::RevealNextOfLevel(LevelInPlay& gp) {
  // Only a regular level has a checkpoint list; the index may come from a saved
  // snapshot, so it is checked against both ends.
  if (!gp.IsRegularLevel()) return;
  engine::GameObject* list = gp.CheckPointsOfLevel();
  if (!list) return;
  const int next = gp.currentCheckPoint;
  if (next < 0 || next >= list->transform()->childCount()) return;
  engine::GameObject* child = list->transform()->GetChild(next)->gameObject();
  child->SetActive(true);
  ShowMarker(child, true);
}

void Checkpoint::SaveRespawnPose(LevelInPlay& gp) {
  // The gate stands on the road's centre line, turned to the way the course runs through it:
  // a bike continued from here starts there, facing on along the course, not in whatever pose
  // it crossed the gate with. One metre up, as the snapshot has always been.
  if (!gp.savedTransform) return;
  gp.SetTransform(transform()->position() + engine::Vec3(0.0f, 1.0f, 0.0f),
                  engine::Vec3(0.0f, transform()->eulerAngles().y, 0.0f));
}
