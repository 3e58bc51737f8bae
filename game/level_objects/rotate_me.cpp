/*
 * Moves the prop around a bike found once, by tag, in Start.
 */
#include "game/level_objects/rotate_me.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "game/state/game_constants.h"

void RotateMe::Start() {
  engine::GameObject* bike = scene()->FindWithTag(GameConstants::PlayerTag);
  targetObject_ = bike;
  target = bike ? bike->transform() : nullptr;
}

void RotateMe::Update() {
  // With no bike the orbit is skipped, but the particle step below still runs.
  if (targetObject_)
    transform()->RotateAround(target->position(), engine::Up(),
                              engine::Time::deltaTime() * kDegreesPerSecond);
  // A scale of exactly 0.9 counts as normal speed; at 0.5 the effects get their extra real-time
  // step.
  if (engine::Time::timeScale() >= kSlowTimeScale) return;
  for (engine::ParticleSystem* ps : particles)
    if (ps) ps->Simulate(engine::Time::unscaledDeltaTime(), true, false);
}
