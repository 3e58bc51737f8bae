/*
 * Moves, retires and emits particles on the CPU. Update and Simulate both feed Advance, which cuts
 * the time into steps; each Step moves the live particles, removes the expired ones and then,
 * while playing, adds new ones through Emit. The public controls go through Family, so one call
 * can reach systems on child objects too, while OnEnable and Update act on their own system alone.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// Long advances are cut into steps this long, so that particles emitted during the advance
// are spread over it and gravity bends their paths as it would frame by frame.
constexpr float kMaxStep = 1.0f / 30.0f;
constexpr float kGravity = 9.81f;

}  // namespace

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    if (p->playing_) continue;
    p->playing_ = true;
    p->time_ = 0.0f;
    p->emitCarry_ = 0.0f;
  }
}

void ParticleSystem::Stop(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->playing_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  // The negated comparison refuses NaN along with negative times.
  if (!(seconds >= 0.0f)) return;
  for (ParticleSystem* p : Family(withChildren)) {
    if (restart) {
      p->particles_.clear();
      // Play skips a system that is already playing, so the flag must drop first or the clock and
      // the carry would not reset.
      p->playing_ = false;
      p->Play(false);
    }
    p->Advance(seconds);
  }
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
  Advance(Time::deltaTime());
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  std::vector<ParticleSystem*> family = gameObject()->GetComponentsInChildren<ParticleSystem>();
  // A system on an inactive object still answers for itself.
  if (std::find(family.begin(), family.end(), this) == family.end())
    family.insert(family.begin(), this);
  return family;
}

void ParticleSystem::Advance(float seconds) {
  while (seconds > 0.0f) {
    float dt = std::min(seconds, kMaxStep);
    Step(dt);
    seconds -= dt;
  }
}

void ParticleSystem::Step(float dt) {
  const Vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
  for (Particle& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;

  float emitTime = dt;
  // A step that crosses the end emits only for the part before it: with duration 5, time_ 4.98 and
  // dt 0.03, emitTime is 0.02.
  if (!looping && time_ + dt >= duration) emitTime = std::max(0.0f, duration - time_);
  time_ += dt;
  if (emission.enabled && emission.rateOverTime > 0.0f && emitTime > 0.0f) {
    // The carry keeps low rates exact across short steps: at 10 per second a 0.03 s step owes 0.3,
    // so the fourth step owes 1.2, emits one and carries 0.2.
    float owed = emitCarry_ + emission.rateOverTime * emitTime;
    int count = static_cast<int>(owed);
    emitCarry_ = owed - static_cast<float>(count);
    // Spread the new particles over the step: the earliest has aged most.
    for (int i = 0; i < count; ++i) Emit(emitTime * (static_cast<float>(count - i) - 0.5f) / count);
  }
  if (!looping && time_ >= duration) playing_ = false;
}

void ParticleSystem::Emit(float ageAlready) {
  // At the limit a new particle is dropped, not postponed, because Step has already taken it off
  // the carry.
  if (static_cast<int>(particles_.size()) >= maxParticles || !(startLifetime > 0.0f)) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  float cosCone = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * kDegToRad);
  // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap
  // instead of crowding them round the axis.
  float cosTheta = 1.0f + (cosCone - 1.0f) * unit(rng_);
  float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  float phi = 2.0f * std::numbers::pi_v<float> * unit(rng_);
  Vec3 localDir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);

  Particle p;
  p.velocity = transform()->rotation() * localDir * startSpeed;
  p.position = transform()->position() + p.velocity * ageAlready;
  p.age = ageAlready;
  p.lifetime = startLifetime;
  p.size = startSize;
  p.color = startColor;
  if (p.age < p.lifetime) particles_.push_back(p);
}

}  // namespace engine
