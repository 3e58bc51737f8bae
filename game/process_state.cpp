/*
 * Runs the resets of the engine, the services and the game's statics in one call; a new static
 * that outlives a scene needs its own line here.
 */
#include "game/process_state.h"

#include "engine/core/frame_phases.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/ads/services.h"
#include "game/front_end/main_menu.h"
#include "game/level/level_in_play.h"
#include "game/level_objects/checkpoint.h"
#include "game/level_objects/coins_manager.h"
#include "game/level_objects/weather_system.h"
#include "game/level_play/timer.h"
#include "game/ride/replay_player.h"
#include "game/state/game_constants.h"

void ResetProcessState() {
  engine::Time::Reset();
  engine::FramePhases::Enable(false);
  engine::FramePhases::Reset();
  engine::Input::Reset();
  // The fixed seed makes the random sequence start the same after each reset.
  engine::Random::InitState(12345u);
  GameConstants::Reset();
  Services::Reset();
  MainMenu::Levelselectionbool = false;
  Checkpoint::ResetStatics();
  CoinsManager::ResetStatics();
  WeatherSystem::ResetStatics();
  LevelInPlay::ResetStatics();
  // Timer::OnCreate registers only into an empty reference, so an old registration must go.
  Timer::timerInstance.reset();
  ReplayPlayer::ResetStatics();
}
