// ParticleSystem: a CPU-simulated emitter of small coloured billboards (smoke, sparks, dust,
// exhaust, confetti) that the renderer draws from `particles()`.
//
// Particles are emitted at the object's position along its forward axis, spread within a cone
// of `coneAngle` degrees, and live in world space: they stay where they were thrown when the
// emitter moves. Each frame an active, enabled system advances by the frame's game time, so
// it slows and stops with the time scale; Simulate advances it by any given time whatever the
// time scale (effects that must keep moving while the game is slowed).
//
// Play starts emitting (and plays on its own with `playOnAwake` each time it becomes enabled);
// Stop ends emission while the live particles finish their lives; Clear removes them. A
// system stays `isPlaying` from Play to Stop; a non-looping one also stops by itself once
// `duration` seconds have been emitted. `emission.enabled` turns emission off and on without
// stopping the system. The randomness is the system's own (seeded), so effects never disturb
// the game's random sequence.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec3 position{0.0f};  // world space
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
  };

  // Authored settings.
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;  // seconds of emission of a non-looping system
  Color startColor;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  float coneAngle = 25.0f;       // degrees either side of the forward axis
  float gravityModifier = 0.0f;  // multiples of 9.81 m/s² downwards
  int maxParticles = 1000;
  EmissionModule emission;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Advances by `seconds` whatever the time scale; with `restart`, clears and plays from the
  // beginning first.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emission.enabled; }
  // Playing or still holding live particles.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds since Play.
  float time() const { return time_; }
  void SetRandomSeed(uint32_t seed) { rng_.seed(seed); }

  void OnEnable() override;
  void Update() override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren);
  void Advance(float seconds);
  void Step(float dt);
  void Emit(float ageAlready);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;  // fraction of a particle owed from earlier steps
  std::mt19937 rng_{0x5eed};
};

}  // namespace engine
