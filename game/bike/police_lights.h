// PoliceLights: the red and blue light bar and siren a bike may carry.
//
// While `activeLight` is on, the lights run a twelve-phase cycle, each phase 1/`time` seconds
// long: red in phases 1 and 3, blue in 5 and 7, both dark otherwise; the siren plays unmuted.
// Switched off, every light goes dark and the siren is muted (it is given a fresh random clip
// for the next time it sounds).
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
class Light;
}  // namespace engine

class PoliceLights : public engine::Component {
 public:
  static constexpr int kPhases = 12;

  bool activeLight = true;
  float time = 20.0f;
  engine::AudioSource* policeAudioSource = nullptr;
  std::vector<engine::AudioClipPtr> policeAudioClips;
  std::vector<engine::Light*> RedLights;
  std::vector<engine::Light*> BlueLights;

  int phase() const { return lightNum; }

  void OnCreate() override;
  void Update() override;

 private:
  void GiveRandomClip();
  void SetLights(const std::vector<engine::Light*>& lights, bool on);

  float timer = 0.0f;
  int lightNum = 0;
};
