// Checkpoint: one gate of a level's course, passed in order; the finish is the
// one tagged "LastCheckPoint".
//
// The bike entering its trigger volume makes the pass: the checkpoint's sound
// plays, the next gate of the level is revealed, the respawn pose (this gate's
// place on the road and the course's way through it, one unit higher) and the
// reset position and heading (this gate's) are stored on Gameplay and Gameplay's count of passed
// gates goes up. An ordinary gate then switches itself off; the finish stays on and plays the
// finish effects, so riding through it again repeats the whole pass.
//
// The two static events let the handler, the counter and the finish effects
// follow the passes without references to the gates. NextCheckPointActive is
// raised before the count goes up, so its subscribers see the index of the gate
// being passed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
}  // namespace engine

class LevelInPlay;

class Checkpoint : public engine::Component {
 public:
  using NextCheckPoint = engine::Event<>;

  static constexpr const char* kFinishTag = "LastCheckPoint";

  // Raised on every pass, and on a pass of the finish.
  static inline NextCheckPoint NextCheckPointActive;
  static inline NextCheckPoint OnparticlesEmission;
  static void ResetStatics() {
    NextCheckPointActive.Clear();
    OnparticlesEmission.Clear();
  }

  // Shows or hides the minimap marker on a checkpoint object (none is fine).
  static void ShowMarker(engine::GameObject* checkpointObject, bool shown);

  engine::Ref<LevelInPlay> gameplay;
  engine::AudioSource* checkpointSound = nullptr;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // The pass itself, for a bike that has entered the gate.
  void Pass();

 private:
  void RevealNextOfLevel(LevelInPlay& gp);
  void SaveRespawnPose(LevelInPlay& gp);
};
