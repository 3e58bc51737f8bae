/*
 * Swaps the play view for the cut-scene view in Start and swaps it back in DisbaleCutsceneCamera.
 * The skip button and the first-frame skip both end in that one method, so the level is handed
 * over the same way each time. The slowed time scale set in Start lasts until then.
 */
#include "game/level_objects/cutscene_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_helpers.h"
#include "game/level/level_in_play.h"

using engine::SetActive;

void CutsceneManager::Start() {
  engine::Time::SetTimeScale(kCutsceneTimeScale);
  SetActive(MainCamera, false);
  SetActive(allButtons, false);
  SetActive(cutsceneButton, true);
  if (SkipButton) {
    // The button may outlive the manager's object; a weak handle keeps the
    // click harmless.
    SkipButton->onClick.AddListener([self = engine::Ref<CutsceneManager>(this)] {
      if (self) self->DisbaleCutsceneCamera();
    });
  }
  SetActive(Map, false);
  if (skipFlight) StartSequence(SkipOnFirstFrame());
}

engine::Sequence CutsceneManager::SkipOnFirstFrame() {
  co_await engine::NextFrame();
  DisbaleCutsceneCamera();
}

void CutsceneManager::DisbaleCutsceneCamera() {
  SetActive(allButtons, true);
  SetActive(MainCamera, true);
  SetActive(cutsceneButton, false);
  if (auto* gp = LevelInPlay::Current()) gp->HideAllCheckPoints();
  SetActive(Map, true);
  engine::Time::SetTimeScale(1.0f);
  // Comes last, after the main camera is back on, because this object carries the cut-scene
  // camera.
  gameObject()->SetActive(false);
}
