#include "content/gameplay/player_level_ending.h"

#include "content/editor/player_level_session.h"
#include "content/menu/my_levels_screen.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/front_end/main_menu.h"
#include "game/level_play/gameplay.h"
#include "game/ride/ride_recorder.h"
#include "game/state/game_constants.h"

namespace content {

void PlayerLevelEnding::Update() {
  if (!recorded_ && recorder && recorder->ended()) Record();
}

void PlayerLevelEnding::Record() {
  recorded_ = true;
  const RideRecorder::Result& result = recorder->result();
  PlayerLevelSession::SetOutcome({result.completed, result.completed ? result.centiseconds : 0});
}

void PlayerLevelEnding::Leave() {
  engine::Time::SetTimeScale(1.0f);
  Gameplay::loadFromCheckpoint = false;
  if (PlayerLevelSession::origin() == PlayerLevelSession::Origin::Editor) {
    engine::SceneManager::LoadScene(kEditorScene);
    return;
  }
  MainMenu::Levelselectionbool = false;
  MyLevelsScreen::openOnArrival = true;
  engine::SceneManager::LoadScene(GameConstants::MainMenuScene);
}

const char* PlayerLevelEnding::LeaveLabel() {
  return PlayerLevelSession::origin() == PlayerLevelSession::Origin::Editor ? "BACK TO EDITOR"
                                                                            : "MY LEVELS";
}

const char* PlayerLevelEnding::LeaveCaption() {
  return PlayerLevelSession::origin() == PlayerLevelSession::Origin::Editor ? "EDITOR"
                                                                            : "MY LEVELS";
}

}  // namespace content
