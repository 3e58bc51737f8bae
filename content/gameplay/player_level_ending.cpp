/*
 * Waits for the ride's recording to end, passes the outcome to the session once, and has the
 * stored level marked shareable when a whole ride of that same course reached the finish. Update
 * polls the recorder and hands over to Record. Leaving is separate and static: the way back, its
 * label and its caption all test the session's origin, so they must agree on where the button
 * leads.
 */
#include "content/gameplay/player_level_ending.h"

#include "content/editor/level_writer.h"
#include "content/editor/player_level_session.h"
#include "content/editor/player_level_store.h"
#include "content/menu/my_levels_screen.h"
#include "content/scenes/editor_scene.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/front_end/main_menu.h"
#include "game/level/level_in_play.h"
#include "game/ride/ride_recorder.h"
#include "game/state/game_constants.h"

namespace content {

namespace {

// Only the course exactly as stored becomes shareable: a test ride of edits not saved yet proves
// nothing about the saved level. Its name makes no difference to the ride.
void MarkShareableIfStored(const LevelData& ridden) {
  std::optional<LevelData> stored = PlayerLevelStore::Load(ridden.number);
  if (!stored) return;
  // With the names made equal, the two levels are compared as the text the writer gives for them,
  // so any other written difference rejects the ride.
  stored->name = ridden.name;
  if (LevelWriter::ToJson(*stored) != LevelWriter::ToJson(ridden)) return;
  // A level already marked is left alone, so riding it again neither marks nor logs it twice.
  for (const PlayerLevelEntry& entry : PlayerLevelStore::List())
    if (entry.number == ridden.number && entry.shareable) return;
  if (PlayerLevelStore::MarkShareable(ridden.number))
    engine::Log::Info("Level " + std::to_string(ridden.number) + " was finished: it can be shared");
}

}  // namespace

void PlayerLevelEnding::Update() {
  if (!recorded_ && recorder && recorder->ended()) Record();
}

void PlayerLevelEnding::Record() {
  // Set before anything else, as Update would otherwise record the same ended ride again on the
  // next frame.
  recorded_ = true;
  const RideRecorder::Result& result = recorder->result();
  // A ride continued from a checkpoint did not ride the whole course: it proves nothing.
  const bool finished = result.completed && !recorder->ride().fromCheckpoint;
  PlayerLevelSession::SetOutcome({finished, finished ? result.centiseconds : 0});
  const LevelData* level = PlayerLevelSession::Current();
  if (level && finished) MarkShareableIfStored(*level);
}

void PlayerLevelEnding::Leave() {
  // Both values are static and would outlive this scene, so they are reset before either way out
  // loads the next one.
  engine::Time::SetTimeScale(1.0f);
  LevelInPlay::loadFromCheckpoint = false;
  if (PlayerLevelSession::origin() == PlayerLevelSession::Origin::Editor) {
    engine::SceneManager::LoadScene(kEditorSceneName);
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
