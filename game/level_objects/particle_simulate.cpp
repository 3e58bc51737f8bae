/*
 * Ties the effect to Checkpoint's static event, adding the handler in OnEnable and removing it in
 * OnDisable so that the event keeps no disabled listener.
 */
#include "game/level_objects/particle_simulate.h"

#include "engine/core/log.h"
#include "engine/fx/particle_system.h"
#include "game/level_objects/checkpoint.h"

void ParticleSimulate::OnEnable() {
  Checkpoint::OnparticlesEmission.Add(this, &ParticleSimulate::EmittParticle);
}

void ParticleSimulate::OnDisable() {
  Checkpoint::OnparticlesEmission.Remove(this, &ParticleSimulate::EmittParticle);
}

void ParticleSimulate::EmittParticle() {
  engine::Log::Info("Particle play");
  if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->Play();
  StartSequence(StopLater());
}

engine::Sequence ParticleSimulate::StopLater() {
  co_await engine::Wait(kPlaySeconds);
  // Looked up again after the wait, because the component may have gone meanwhile.
  if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->Stop();
}
