#include "game/level_objects/cutscene_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/level_play/gameplay.h"

namespace {
void SetActiveIfSet(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void CutsceneManager::Start() {
  engine::Time::SetTimeScale(kCutsceneTimeScale);
  SetActiveIfSet(MainCamera, false);
  SetActiveIfSet(allButtons, false);
  SetActiveIfSet(cutsceneButton, true);
  if (SkipButton) {
    // The button may outlive the manager's object; a weak handle keeps the
    // click harmless.
    SkipButton->onClick.AddListener([self = engine::Ref<CutsceneManager>(this)] {
      if (self) self->DisbaleCutsceneCamera();
    });
  }
  SetActiveIfSet(Map, false);
}

void CutsceneManager::DisbaleCutsceneCamera() {
  SetActiveIfSet(allButtons, true);
  SetActiveIfSet(MainCamera, true);
  SetActiveIfSet(cutsceneButton, false);
  if (auto* gp = engine::FindObjectOfType<Gameplay>()) gp->HideAllCheckPoints();
  SetActiveIfSet(Map, true);
  engine::Time::SetTimeScale(1.0f);
  gameObject()->SetActive(false);
}
