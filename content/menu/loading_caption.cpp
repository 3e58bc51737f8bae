/*
 * Fills the loading text each time the component is enabled; a level held by the player level
 * session takes precedence over the saved selection.
 */
#include "content/menu/loading_caption.h"

#include "content/editor/player_level_session.h"
#include "content/menu/level_names.h"
#include "engine/ui/text.h"
#include "game/state/saved_state.h"

namespace content {

void LoadingCaption::OnEnable() {
  if (!text) return;
  const LevelData* own = PlayerLevelSession::Current();
  text->text = own ? LevelNames::OwnCaption(*own)
                   : LevelNames::Caption(SavedState::Read(SavedState::LevelSelected));
}

}  // namespace content
