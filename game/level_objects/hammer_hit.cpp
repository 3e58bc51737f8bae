/*
 * Turns a contact with the bike into a crash: the rider is thrown off first, then the bike is
 * marked, then the attempt is either ended or offered a revive. The reset point held by the bike
 * decides which.
 */
#include "game/level_objects/hammer_hit.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "game/bike/bike_animation.h"
#include "game/bike/bike_control.h"
#include "game/bike/trigger_tests.h"
#include "game/level/attempt_outcome.h"

void HammerHit::OnCollisionEnter(const engine::Collision& collision) {
  // Once the attempt has ended the hammer knocks nobody off.
  AttemptOutcome* attempt = AttemptOutcome::current.get();
  // With no attempt record the hammer still knocks the rider off.
  if (attempt && attempt->ended()) return;
  BikeControl* bike = TriggerTests::BikeOf(collision.collider);
  if (!bike || !bike->_BikePlayer) return;
  BA = bike->_BikePlayer;
  ThrowRiderOff(*BA);
  BikeControl* hitBike = BA->BikeScript ? BA->BikeScript : bike;
  hitBike->crash = true;
  if (!hitBike->currentResetCheckPoint) {
    bike->CrashBike();
    return;
  }
  // Time stops only if the offer was really made; a refused offer leaves the game running.
  if (attempt && attempt->OfferRevive()) engine::Time::SetTimeScale(0.0f);
}

void HammerHit::ThrowRiderOff(BikeAnimation& rider) {
  if (auto* animator = rider.GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (rider.crashSound) rider.crashSound->Play();
  if (rider.player) rider.player->SetParent(nullptr, true);
  rider.DisableRagdoll(true);
  rider.SetEnabled(false);
}
