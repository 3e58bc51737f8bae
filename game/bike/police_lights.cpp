/*
 * Flashes red and blue lights in a repeating cycle, with a randomly picked clip playing alongside.
 * While activeLight is set, Update runs timer down, advances lightNum and sets the lights from it:
 * two red flashes, two blue, then a dark pause. Otherwise both sets are dark and the audio source
 * is muted.
 */
#include "game/bike/police_lights.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/fx/light.h"
#include "game/bike/bike_math.h"

void PoliceLights::GiveRandomClip() {
  if (!policeAudioSource || policeAudioClips.empty()) return;
  int pick = engine::Random::Range(0, static_cast<int>(policeAudioClips.size()));
  policeAudioSource->SetClip(policeAudioClips[pick]);
}

void PoliceLights::OnCreate() {
  if (policeAudioClips.empty() || !policeAudioSource) return;
  GiveRandomClip();
  policeAudioSource->Play();
}

void PoliceLights::SetLights(const std::vector<engine::Light*>& lights, bool on) {
  for (engine::Light* light : lights)
    if (light) light->SetEnabled(on);
}

void PoliceLights::Update() {
  if (!activeLight) {
    // The mute state marks that the switch-off was already handled, so a new clip is picked once,
    // not every frame.
    if (policeAudioSource && !policeAudioSource->mute()) {
      GiveRandomClip();
      policeAudioSource->SetMute(true);
    }
    SetLights(RedLights, false);
    SetLights(BlueLights, false);
    return;
  }
  // time is a rate: at 10, each phase lasts about 0.1 s.
  timer = BikeMath::approach(timer, 0.0f, engine::Time::deltaTime() * time);
  if (timer == 0.0f) {
    timer = 1.0f;
    lightNum = lightNum >= kPhases ? 1 : lightNum + 1;
  }
  if (policeAudioSource) {
    policeAudioSource->SetMute(false);
    if (!policeAudioSource->isPlaying()) policeAudioSource->Play();
  }
  switch (lightNum) {
    case 1:
    case 3:
      SetLights(RedLights, true);
      SetLights(BlueLights, false);
      break;
    case 5:
    case 7:
      SetLights(BlueLights, true);
      SetLights(RedLights, false);
      break;
    case 2:
    case 4:
    case 6:
    case 8:
      SetLights(RedLights, false);
      SetLights(BlueLights, false);
      break;
    default:
      break;  // phases 9 to 12 leave the lights as phase 8 put them: dark
  }
}
