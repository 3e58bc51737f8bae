/*
 * Runs the revive offer from its opening to one of two exits. Open starts the countdown; Revive
 * puts the rider back and End fails the attempt, and both go through Close, which stops the
 * countdown and drops the pending video request. The outcome decides whether the offer is still
 * open, so a late video or a second refusal changes nothing. ContinueFromCheckpoint stands apart:
 * it stores where to come back and reloads the scene.
 */
#include "game/level_play/revive_offer.h"

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_helpers.h"
#include "game/ads/services.h"
#include "game/bike/bike_animation.h"
#include "game/bike/bike_camera.h"
#include "game/bike/bike_control.h"
#include "game/bike/ridden_bike.h"
#include "game/level_play/countdown_text.h"
#include "game/level_play/timer.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"

using engine::SetActive;
using engine::Time;

void ReviveOffer::Open() {
  Panel& panel = stage_.panel;
  panel.reviveTimerCountdown = kReviveSeconds;
  SetActive(panel.reviveBGPanel, true);
  SetActive(panel.moreCoinsBGPanel, false);
  SetActive(panel.revivePanel, true);
  // One countdown at a time: a second offer restarts it rather than running two at once.
  stage_.host.StopSequence(kReviveCountdown);
  stage_.host.StartSequence(CountDown(), kReviveCountdown);
}

engine::Sequence ReviveOffer::CountDown() {
  Panel& panel = stage_.panel;
  // Real-time waits: the level stands still at time scale 0 while the offer is open.
  while (panel.reviveTimerCountdown > 0.0f) {
    // The second is taken off before drawing, so the text gets 9 down to 0 and the bar goes from
    // 0.9 to 0; ten waits of one second make up the full ten.
    panel.reviveTimerCountdown -= 1.0f;
    if (stage_.bar) stage_.bar->SetFillAmount(panel.reviveTimerCountdown / kReviveSeconds);
    engine::SetText(panel.reviveTimerText, CountdownText(panel.reviveTimerCountdown));
    co_await engine::WaitRealtime(1.0f);
  }
  // End stops this same sequence through Close, so the call stays the last step.
  End(AttemptOutcome::Cause::ReviveExpired);
}

void ReviveOffer::WatchVideo() {
  Services::ads().ShowRewardedVideo();
  isRevival = true;
}

bool ReviveOffer::CreditVideo() {
  if (!isRevival) return false;
  if (stage_.outcome.reviveOfferOpen()) Revive();
  return true;
}

void ReviveOffer::Revive() {
  // The outcome is asked first: if it refuses, the bike, the clock and the time scale stay
  // untouched.
  if (!stage_.outcome.Revive()) return;
  if (auto* camera = stage_.host.scene()->FindObjectOfType<BikeCamera>())
    camera->ReviveBikePosition();
  Close();
  Time::SetTimeScale(1.0f);
  if (Timer* timer = Timer::timerInstance.get()) timer->IncreaseTimer(kReviveBonusSeconds);
  if (stage_.bar) stage_.bar->SetFillAmount(1.0f);
  RiderBackOnTheBike();
}

void ReviveOffer::RiderBackOnTheBike() {
  BikeControl* control = RiddenBike::Control(stage_.bike);
  BikeAnimation* rider = control ? control->_BikePlayer : nullptr;
  if (!rider) return;
  rider->SetEnabled(true);
  engine::Animator* animator =
      rider->animator ? rider->animator : rider->GetComponent<engine::Animator>();
  if (animator) animator->SetEnabled(true);
}

void ReviveOffer::Close() {
  stage_.host.StopSequence(kReviveCountdown);
  SetActive(stage_.panel.revivePanel, false);
  isRevival = false;
}

void ReviveOffer::End(AttemptOutcome::Cause cause) {
  // Behind a closed offer there is nothing to decline: the time scale stays as it is.
  if (!stage_.outcome.reviveOfferOpen()) return;
  Close();
  // The failure's slow-down steps down from the current scale and would do nothing from a
  // standstill, so normal speed returns before the outcome fails.
  Time::SetTimeScale(1.0f);
  stage_.outcome.Fail(cause);
}

void ReviveOffer::ContinueFromCheckpoint() {
  stage_.loadFromCheckpoint = true;
  // Without a saved transform the pose stored earlier stays in place, while the checkpoint number
  // is written either way.
  if (const engine::Transform* saved = stage_.savedTransform) {
    const engine::Vec3 position = saved->position();
    const engine::Vec3 euler = saved->eulerAngles();
    SavedState::Write(SavedState::PosX, position.x);
    SavedState::Write(SavedState::PosY, position.y);
    SavedState::Write(SavedState::PosZ, position.z);
    SavedState::Write(SavedState::EulerX, euler.x);
    SavedState::Write(SavedState::EulerY, euler.y);
    SavedState::Write(SavedState::EulerZ, euler.z);
  }
  SavedState::Write(SavedState::CheckPointNumber, stage_.currentCheckPoint);
  SetActive(stage_.levelFailed, false);
  // The failed dialog left the scale near zero, so it is put back before the scene loads again.
  Time::SetTimeScale(1.0f);
  SetActive(stage_.loadingScreen, true);
  engine::SceneManager::LoadScene(GameConstants::GamePlayScene);
}
