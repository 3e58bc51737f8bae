// HammerHit: a swinging hammer's solid head that knocks the rider off the bike.
//
// On contact with the bike (while the attempt has not ended) the rider is thrown
// off: his animation stops, the crash sound plays, he is detached from the bike
// as a ragdoll and the bike is marked crashed. Without a reset point the bike's
// own crash sequence then ends the attempt; with one the revive offer opens and
// the game freezes. The hammer adds no force of its own: the knock is the
// physics contact of the swinging body (HammerSwing).
#pragma once

#include "engine/core/component.h"

class BikeAnimation;

class HammerHit : public engine::Component {
 public:
  // The rider of the last bike hit.
  BikeAnimation* BA = nullptr;

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void ThrowRiderOff(BikeAnimation& rider);
};
