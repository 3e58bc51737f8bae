// CutsceneManager: the opening cut-scene of a level.
//
// From its first frame the level runs at time scale 0.95 with the play camera,
// the in-level buttons and the map hidden and the cut-scene's own buttons
// shown. Skipping (its skip button) or the end of the cut-scene's camera path
// ends it: the play view comes back, Gameplay starts the level (objective
// dialog, countdown), the time scale returns to 1 and the manager's object,
// which carries the cut-scene camera, switches off for the rest of the scene.
// A maker's test ride from the editor skips the flight: the maker knows the course and wants
// to ride it at once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class CutsceneManager : public engine::Component {
 public:
  static constexpr float kCutsceneTimeScale = 0.95f;

  engine::GameObject* MainCamera = nullptr;
  engine::GameObject* allButtons = nullptr;
  engine::GameObject* Map = nullptr;
  engine::GameObject* cutsceneButton = nullptr;
  engine::Button* SkipButton = nullptr;
  // Ends the cut-scene on its first frame, as a tap on skip would.
  bool skipFlight = false;

  void Start() override;

  void DisbaleCutsceneCamera();

 private:
  // One frame on, so that every component of the level has started first.
  engine::Sequence SkipOnFirstFrame();
};
