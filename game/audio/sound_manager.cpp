/*
 * Plays the level's music, interface and hit sounds, and voice-overs, each kind on its own audio
 * source. Music changes take effect inside PlayMusic, while the effects and voices go through
 * PlaySoundWithDelay, a sequence that waits first and sets the source up just before playing. Both
 * unmute their source as they start it, and Update brings the mutes back in line with the saved
 * switches on each frame.
 */
#include "game/audio/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "game/audio/sound_settings.h"
#include "game/state/saved_state.h"

namespace {

// Hit sounds are chosen as a random number below this, modulo the number of clips.
constexpr int kHitRandomRange = 10000;

void SetMute(engine::AudioSource* source, bool mute) {
  if (source) source->SetMute(mute);
}

}  // namespace

void SoundManager::Start() {
  SoundSettings::RouteAsMusic(MusicAudioSource);
  SoundSettings::ApplyToMixer();
  PlayMusic(kGamePlayMusic);
}

void SoundManager::Update() {
  const bool musicOn = SoundSettings::MusicOn();
  const bool soundOn = SoundSettings::SoundOn();
  // The switches reach every sound of the level through the mixer; the manager's own sources
  // follow them too, so each reads as the switches say.
  SoundSettings::ApplyToMixer();
  SetMute(MusicAudioSource, !musicOn);
  SetMute(biCycleAudioSource, !soundOn);
  SetMute(SoundAudioSource, !soundOn);
  SetMute(VoiceOverAudioSource, !soundOn);
}

void SoundManager::PlayMusic(int pMusicID) {
  if (SavedState::Read(SavedState::Music) == 0 || !MusicAudioSource) return;
  MusicAudioSource->SetMute(false);
  struct Track {
    const Clip& clip;
    float volume;
    bool loop;
  };
  // The id is the index into this table, so the rows must keep the order of the music ids: id 2
  // picks levelFailMusic at full volume, played once.
  const Track tracks[] = {{menuMusic, 1.0f, true},
                          {gamePlayMusic, 0.65f, true},
                          {levelFailMusic, 1.0f, false},
                          {levelSuccessMusic, 1.0f, false}};
  // An unknown id leaves the source unmuted with whatever it was playing.
  if (pMusicID < 0 || pMusicID >= static_cast<int>(std::size(tracks))) return;
  const Track& track = tracks[pMusicID];
  MusicAudioSource->SetClip(track.clip);
  MusicAudioSource->SetVolume(track.volume);
  MusicAudioSource->SetLoop(track.loop);
  MusicAudioSource->Play();
}

void SoundManager::PlaySound(int pSoundID) {
  if (SavedState::Read(SavedState::Sound) == 0) return;
  Clip clip;
  if (pSoundID == kButtonClick) {
    clip = buttonClickSound;
  } else if (pSoundID == kGotHit) {
    // An empty list has nothing to pick from.
    if (gotHitSounds.empty()) return;
    const int pick = engine::Random::Range(0, kHitRandomRange);
    // The modulo keeps the index inside the list whatever its length: with 4 clips, a draw of 7345
    // gives 7345 % 4 = 1, the second clip.
    clip = gotHitSounds[pick % gotHitSounds.size()];
  } else {
    return;
  }
  StartSequence(PlaySoundWithDelay(clip, 0.0f, false, 1.0f, 1.0f), "PlaySoundWithDelay");
}

// Sound is not read here: with the switch off the line still starts after its delay, and the muted
// effects group keeps it silent.
void SoundManager::PlayVoiceOverSound() {
  if (voiceOverSounds.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(voiceOverSounds.size()));
  StartSequence(PlaySoundWithDelay(VoiceOverAudioSource, voiceOverSounds[pick], kVoiceOverDelay,
                                   false, 1.0f, kVoiceOverVolume),
                "PlaySoundWithDelay");
}

// The parameters are taken by value because the sequence outlives the call that started it;
// references to the caller's locals would dangle after the wait.
engine::Sequence SoundManager::PlaySoundWithDelay(engine::Ref<engine::AudioSource> source,
                                                  Clip clip, float delay, bool loop, float pitch,
                                                  float volume) {
  co_await engine::Wait(delay);
  if (!source) co_return;
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->SetPitch(pitch);
  source->SetVolume(volume);
  source->SetMute(false);
  source->Play();
}

engine::Sequence SoundManager::PlaySoundWithDelay(Clip clip, float delay, bool loop, float pitch,
                                                  float volume) {
  // This overload is a plain function, not a sequence, so SoundAudioSource is read at the call and
  // not after the delay.
  return PlaySoundWithDelay(SoundAudioSource, std::move(clip), delay, loop, pitch, volume);
}
