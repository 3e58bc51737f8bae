// SoundManager: the gameplay scene's owner of music, interface sounds and the rider's
// voice-overs.
//
// It starts the level music before its first frame, switches to the success or failure track
// when the attempt ends, plays a click or a random hit sound on request and says a random praise
// line 1.25 s of game time after each trick. Every frame it applies the "Music" and "Sound"
// switches to the mixer's groups (SoundSettings), which silences every sound of the level, the
// bike's included, and mutes its own music source unless "Music" is exactly 1 and its effect
// sources unless "Sound" is exactly 1; the settings dialog writes them, this manager only reads
// them. Delayed plays wait on game time, so a voice-over asked for just before a level-end
// dialog waits behind it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  // Music ids of PlayMusic.
  static constexpr int kMenuMusic = 0;  // RR_KEPT
  static constexpr int kGamePlayMusic = 1;
  static constexpr int kLevelFailMusic = 2;     // RR_KEPT
  static constexpr int kLevelSuccessMusic = 3;  // RR_KEPT
  // Sound ids of PlaySound.
  static constexpr int kButtonClick = 0;
  static constexpr int kGotHit = 2;
  static constexpr float kVoiceOverDelay = 1.25f;
  static constexpr float kVoiceOverVolume = 0.6f;

  Clip buttonClickSound;
  std::vector<Clip> gotHitSounds;
  std::vector<Clip> voiceOverSounds;
  Clip menuMusic;
  Clip gamePlayMusic;
  Clip levelFailMusic;
  Clip levelSuccessMusic;
  engine::AudioSource* MusicAudioSource = nullptr;
  engine::AudioSource* SoundAudioSource = nullptr;
  engine::AudioSource* VoiceOverAudioSource = nullptr;
  // Never played by this manager; only its mute follows the Sound setting.
  engine::AudioSource* biCycleAudioSource = nullptr;

  void Start() override;
  void Update() override;

  void PlayMusic(int pMusicID);
  void PlaySound(int pSoundID);
  void PlayVoiceOverSound();

 private:
  engine::Sequence PlaySoundWithDelay(engine::Ref<engine::AudioSource> source, Clip clip,
                                      float delay, bool loop, float pitch, float volume);
  engine::Sequence PlaySoundWithDelay(Clip clip, float delay, bool loop, float pitch, float volume);
};
