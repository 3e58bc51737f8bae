/*
 * Writes the caption of the saved level selection each time the component is enabled.
 */
#include "content/menu/loading_caption.h"

#include "content/menu/level_names.h"
#include "engine/ui/text.h"
#include "game/state/saved_state.h"

namespace content {

void LoadingCaption::OnEnable() {
  if (text) text->text = LevelNames::Caption(SavedState::Read(SavedState::LevelSelected));
}

}  // namespace content
