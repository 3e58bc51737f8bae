// ParticleSimulate: the finish effect. While active it listens for the finish
// being passed, then plays the particle system on its object for 4 s of game
// time. Every finish pass plays it again; an inactive one does not listen and
// does not fire.
#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"

class ParticleSimulate : public engine::Component {
 public:
  static constexpr float kPlaySeconds = 4.0f;

  void OnEnable() override;
  void OnDisable() override;

  void EmittParticle();

 private:
  engine::Sequence StopLater();
};
