/*
 * Chooses the frame interval from a snapshot of the moment; a single reason for the full rate is
 * enough.
 */
#include "game/front_end/frame_pacing.h"

#include "game/ride/replay_player.h"
#include "game/state/game_constants.h"

bool FramePacing::Riding(std::string_view sceneName, float timeScale) {
  const bool rideScene =
      sceneName == GameConstants::GamePlayScene || sceneName == ReplayPlayer::kSceneName;
  return rideScene && timeScale > 0.0f;
}

double FramePacing::FrameInterval(const Moment& now) {
  // A still, paused ride touched 0.5 s ago counts as busy (0.5 < 0.75).
  const bool busy = Riding(now.sceneName, now.timeScale) || now.viewMoved ||
                    now.sinceInput < kInputGraceSeconds || now.sinceSceneLoad < kLoadGraceSeconds;
  return busy ? kFullRateSeconds : kIdleSeconds;
}
