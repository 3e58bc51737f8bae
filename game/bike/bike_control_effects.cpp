// BikeControl's lights, sounds, particles and crash (the drive and attitude steps call these
// at their places).
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/fx/light.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/audio/sound_manager.h"
#include "game/bike/bike_animation.h"
#include "game/bike/bike_control.h"
#include "game/bike/bike_math.h"
#include "game/level/attempt_outcome.h"

using engine::Vec3;

namespace {

constexpr float kBrakeLightOn = 8.0f;
constexpr float kNitroVolume = 0.3f;
constexpr float kSpeedLinesAbove = 100.0f;
constexpr float kLevelFailDelay = 1.5f;
// m/s of the body meeting the ground head-on that sound as a hit.
constexpr float kHardLandingSpeed = 8.0f;

// The template's authored look; the copy's own emission is switched by the surface rules.
void CopySettings(const engine::ParticleSystem& from, engine::ParticleSystem& to) {
  to.playOnAwake = from.playOnAwake;
  to.looping = from.looping;
  to.duration = from.duration;
  to.startColor = from.startColor;
  to.startLifetime = from.startLifetime;
  to.startSpeed = from.startSpeed;
  to.startSize = from.startSize;
  to.coneAngle = from.coneAngle;
  to.gravityModifier = from.gravityModifier;
  to.maxParticles = from.maxParticles;
  to.emission = from.emission;
}

}  // namespace

void BikeControl::UpdateBrakeLights() {
  // Lit when nearly standing still too. Each call closes a tenth of the gap whatever the frame
  // time: from 0 the intensity goes to 0.8, then 1.52, on towards 8.
  const float target = (accel < 0.0f || speed < 1.0f) ? kBrakeLightOn : 0.0f;
  for (engine::Light* light : bikeLights.brakeLights)
    light->intensity = BikeMath::lerp(light->intensity, target, 0.1f);
}

void BikeControl::BoostSoundUp(float dt) {
  engine::AudioSource* nitro = bikeSounds.nitro;
  if (!nitro) return;
  // With dt as the factor, a 0.02 s step closes 2% of the gap to 0.3, so the sound swells instead
  // of starting at full volume.
  nitro->SetVolume(BikeMath::lerp(nitro->volume(), kNitroVolume, dt));
  if (!nitro->isPlaying()) nitro->Play();
}

void BikeControl::BoostSoundFade(float dt) {
  engine::AudioSource* nitro = bikeSounds.nitro;
  if (!nitro) return;
  // A fixed fall of 0.2 per second, so 0.3 is gone in 1.5 s. approach ends on the target itself,
  // which lets the exact comparison with zero below succeed.
  nitro->SetVolume(BikeMath::approach(nitro->volume(), 0.0f, dt * 0.2f));
  if (nitro->volume() == 0.0f) nitro->Stop();
}

void BikeControl::SetExhaust(float target, float dt) {
  for (engine::ParticleSystem* p : {bikeParticles.shiftParticle1, bikeParticles.shiftParticle2}) {
    if (!p) continue;
    p->emission.rateOverTime = BikeMath::lerp(p->emission.rateOverTime, target, dt * 10.0f);
  }
}

// Builds a wheel's effect once and keeps it in Particle[index] for later calls. The caller must
// have checked brakeParticlePrefab, which is used here without a test.
engine::GameObject* BikeControl::MakeSurfaceEffect(int index) {
  engine::GameObject* prefab = bikeParticles.brakeParticlePrefab;
  engine::GameObject* copy = scene()->CreateObject("WheelParticle", transform());
  copy->transform()->SetPosition(wheels[index].wheel->position());
  copy->transform()->SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  auto* particles = copy->AddComponent<engine::ParticleSystem>();
  if (auto* source = prefab->GetComponent<engine::ParticleSystem>())
    CopySettings(*source, *particles);
  copy->AddComponent<engine::AudioSource>();
  Particle[index] = copy;
  return copy;
}

// Works in two passes: the ground's tag picks the clip, the colour and whether mere rolling gives
// an effect, then speed, brake and slip decide whether it runs or fades. Ground with no matching
// tag keeps the previous clip and colour.
void BikeControl::SurfaceEffects(int index, const engine::WheelHit& hit, float dt) {
  if (!bikeParticles.brakeParticlePrefab) return;
  engine::GameObject* effect = Particle[index];
  if (!effect) effect = MakeSurfaceEffect(index);
  auto* p = effect->GetComponent<engine::ParticleSystem>();
  auto* a = effect->GetComponent<engine::AudioSource>();
  const float sideSlip = std::fabs(hit.sidewaysSlip);
  bool continuous = false;
  const std::string& groundTag = hit.collider ? hit.collider->gameObject()->tag() : "";
  for (const HitGround& h : bikeSetting.hitGround) {
    if (h.tag != groundTag) continue;
    continuous = h.grounded;
    // The brake clip is set at once, while the ground clip waits until the source is silent, so
    // the end of a skid does not cut its sound short.
    if ((brake || sideSlip > 0.5f) && speed > 1.0f) {
      a->SetClip(h.brakeSound);
    } else if (a->clip() != h.groundSound && !a->isPlaying()) {
      a->SetClip(h.groundSound);
    }
    if (p) p->startColor = h.brakeColor;
  }

  auto fade = [&] {
    if (p) p->emission.enabled = false;
    a->SetVolume(BikeMath::lerp(a->volume(), 0.0f, dt * 10.0f));
  };
  if (continuous && speed > 5.0f && !brake) {
    if (p) p->emission.enabled = true;
    a->SetVolume(0.5f);
    if (!a->isPlaying()) a->Play();
  } else if (brake || sideSlip > 0.6f) {
    // Past this check, wheel 1 gives its effect whenever braking or sliding, wheel 0 only if accel
    // is negative as well. Volume follows speed: 30 gives 0.5, 60 or more gives 1.
    if (speed <= 1.0f) {
      fade();
    } else if (accel < 0.0f || index == 1) {
      if (!a->isPlaying()) a->Play();
      if (p) p->emission.enabled = true;
      a->SetVolume(BikeMath::clamp(speed / 60.0f, 0.0f, 1.0f));
    }
  } else {
    fade();
  }
}

void BikeControl::SurfaceEffectOff(int index) {
  if (!Particle[index]) return;
  if (auto* p = Particle[index]->GetComponent<engine::ParticleSystem>())
    p->emission.enabled = false;
}

void BikeControl::UpdateEngineSound() {
  const BikeSetting& s = bikeSetting;
  // With idleRPM 1000 and shiftUpRPM 6000, 3500 rpm gives 0.5 + 1.2 = 1.7, idling gives 1.2 and 0
  // rpm the floor of 1.0. The two settings must differ, as their difference is the divisor.
  Pitch = BikeMath::clamp((motorRPM - s.idleRPM) / (s.shiftUpRPM - s.idleRPM) + 1.2f, 1.0f, 10.0f);
  // Drops by 0.1 per call and ends on exactly 0, which the equality test below needs. It stands
  // before the null check so the countdown runs even without engine sounds.
  shiftTime = BikeMath::approach(shiftTime, 0.0f, 0.1f);
  engine::AudioSource* idle = bikeSounds.IdleEngine;
  engine::AudioSource* low = bikeSounds.LowEngine;
  engine::AudioSource* high = bikeSounds.HighEngine;
  if (!idle || !low || !high) return;
  if (Pitch != 1.0f && currentGear != 0) {
    idle->SetVolume(BikeMath::lerp(idle->volume(), 0.7f - Pitch, 0.1f));
    // PitchDelay holds the pitch from the last call that came through here, so rising revs count
    // as pulling even without throttle. Until shiftTime runs out the low sound is favoured,
    // whatever the throttle does.
    const bool pulling = (Pitch > PitchDelay || accel > 0.0f) && shiftTime == 0.0f;
    const float highTarget = pulling ? 0.15f : 0.0f;
    const float lowTarget = pulling ? 0.0f : 0.15f;
    low->SetVolume(BikeMath::lerp(low->volume(), lowTarget, 0.2f));
    high->SetVolume(BikeMath::lerp(high->volume(), highTarget, 0.2f));
    high->SetPitch(Pitch);
    low->SetPitch(Pitch);
    PitchDelay = Pitch;
  } else {
    idle->SetVolume(BikeMath::lerp(idle->volume(), 0.3f, 0.01f));
    low->SetVolume(BikeMath::lerp(low->volume(), 0.15f, 0.1f));
    high->SetVolume(BikeMath::lerp(high->volume(), 0.0f, 0.1f));
  }
}

void BikeControl::UpdateSpeedEffect() {
  if (!SpeedEffect) return;
  const bool fast = speed > kSpeedLinesAbove;
  if (fast != SpeedEffect->activeSelf()) SpeedEffect->SetActive(fast);
}

// However the bike came to crash (a hammer, a failed trick, CrashBike), the wreck bursts into
// flame, smokes until the rider is back on it, and the level's hit sound plays.
void BikeControl::UpdateCrashEffects() {
  // crashShown_ is the last state acted on, so repeated calls between changes do nothing and each
  // crash sets off its effects once.
  if (crash == crashShown_) return;
  crashShown_ = crash;
  if (crash) {
    if (bikeParticles.explosionParticle) bikeParticles.explosionParticle->SetActive(true);
    TurnOnSmoke();
    PlayHitSound();
  } else {
    TurnOffSmoke();
  }
}

void BikeControl::PlayHitSound() const {
  if (auto* sounds = scene()->FindObjectOfType<SoundManager>())
    sounds->PlaySound(SoundManager::kGotHit);
}

void BikeControl::OnCollisionEnter(const engine::Collision& collision) {
  // Plays on every new contact, after a crash too; only the hit sound below has conditions.
  if (bikeSounds.lowCrash) bikeSounds.lowCrash->Play();
  // A landing that slams the body onto the ground is a hit the rider feels; a wreck tumbling
  // after its crash has had its hit.
  if (!crash && std::fabs(collision.relativeVelocity.y) > kHardLandingSpeed) PlayHitSound();
}

void BikeControl::TurnOnSounds() {
  // UpdateEngineSound only mixes volume and pitch and never starts these sources, so they are
  // started together here.
  for (engine::AudioSource* s :
       {bikeSounds.IdleEngine, bikeSounds.LowEngine, bikeSounds.HighEngine})
    if (s) s->Play();
}

void BikeControl::TurnOffSounds() {
  for (engine::AudioSource* s :
       {bikeSounds.IdleEngine, bikeSounds.LowEngine, bikeSounds.HighEngine})
    if (s) s->Stop();
}

void BikeControl::TurnOnSmoke() {
  if (bikeParticles.smokeParticle) bikeParticles.smokeParticle->SetActive(true);
}

void BikeControl::TurnOffSmoke() {
  if (bikeParticles.smokeParticle) bikeParticles.smokeParticle->SetActive(false);
}

void BikeControl::CrashBike() {
  BikeAnimation* rider = _BikePlayer;
  if (!rider || !rider->player) {
    // No rider to throw off; the crash and the delayed level failure still happen.
    crash = true;
    StartSequence(levelfailed(), "levelfailed");
    return;
  }
  engine::Transform* player = rider->player;
  // A rider already off the bike is not detached again, and the crash sound is not repeated.
  if (player->parent()) {
    if (rider->crashSound) rider->crashSound->Play();
    player->SetParent(nullptr, true);
  }
  rider->DisableRagdoll(true);
  if (auto* animator = player->gameObject()->GetComponent<engine::Animator>())
    animator->SetEnabled(false);
  rider->SetEnabled(false);
  // Set through the rider's link, while levelfailed reads this bike's own flag: BikeScript has to
  // point back to this bike for the failure to go through.
  rider->BikeScript->crash = true;
  rider->timer = rider->RestTime;
  StartSequence(levelfailed(), "levelfailed");
}

engine::Sequence BikeControl::levelfailed() {
  co_await engine::Wait(kLevelFailDelay);
  // A bike put back on the course meanwhile (a fall zone's revive) has left its crash behind.
  if (!crash) co_return;
  // A crash is a fall like any other: past a reset point the revive offer follows, with the
  // level standing still behind it.
  AttemptOutcome* attempt = AttemptOutcome::current.get();
  // Time stops only if BikeDown returns true; with no current attempt the level runs on.
  if (attempt &&
      attempt->BikeDown(currentResetCheckPoint.get() != nullptr, AttemptOutcome::Cause::Crashed))
    engine::Time::SetTimeScale(0.0f);
}

void BikeControl::ExplodeBike() {
  // The force acts for one physics step: at 0.02 s a 240 kg bike gains about 8.3 m/s upwards
  // (100000 * 0.02 / 240). The crash flag stays as it was, so no level failure starts from here.
  myRigidbody->AddForce(Vec3(0.0f, 100000.0f, 0.0f), engine::ForceMode::Force);
  if (auto* rider = scene()->FindObjectOfType<BikeAnimation>()) rider->DisableRagdoll(false);
  if (bikeParticles.explosionParticle) bikeParticles.explosionParticle->SetActive(true);
}
