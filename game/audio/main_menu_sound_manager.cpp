/*
 * Plays the menu's looping track and its button click on two separate audio sources. Start moves
 * the music source to the music group and applies the switches before it asks for the track.
 * Update then repeats the mutes each frame, so a changed setting takes hold without a restart.
 */
#include "game/audio/main_menu_sound_manager.h"

#include "engine/audio/audio_source.h"
#include "game/audio/sound_settings.h"
#include "game/state/saved_state.h"

void MainMenuSoundManager::Start() {
  SoundSettings::RouteAsMusic(MusicAudioSource.get());
  SoundSettings::ApplyToMixer();
  PlayMusic(kMenuMusic);
}

void MainMenuSoundManager::Update() {
  SoundSettings::ApplyToMixer();
  if (MusicAudioSource) MusicAudioSource->SetMute(!SoundSettings::MusicOn());
  if (SoundAudioSource) SoundAudioSource->SetMute(!SoundSettings::SoundOn());
}

void MainMenuSoundManager::PlayMusic(int pMusicID) {
  // Only 0 stops the track from starting; another value that is not 1 starts it, and Update mutes
  // it on its next run.
  if (SavedState::Read(SavedState::Music) == 0) return;
  if (!MusicAudioSource) return;
  MusicAudioSource->SetMute(false);
  if (pMusicID != kMenuMusic) return;
  MusicAudioSource->SetClip(menuMusic);
  MusicAudioSource->SetVolume(1.0f);
  MusicAudioSource->SetLoop(true);
  MusicAudioSource->Play();
}

void MainMenuSoundManager::PlaySound(int pSoundID) {
  if (pSoundID != kButtonClick || SavedState::Read(SavedState::Sound) == 0) return;
  StartSequence(PlaySoundWithDelay(buttonClickSound, 0.0f, false, 1.0f, 1.0f),
                "PlaySoundWithDelay");
}

engine::Sequence MainMenuSoundManager::PlaySoundWithDelay(engine::AudioClipPtr clip, float delay,
                                                          bool loop, float pitch, float volume) {
  co_await engine::Wait(delay);
  // Tested after the wait, since the source to play on matters at that moment and not when the
  // click was asked for.
  if (!SoundAudioSource) co_return;
  SoundAudioSource->SetClip(clip);
  SoundAudioSource->SetLoop(loop);
  SoundAudioSource->SetPitch(pitch);
  SoundAudioSource->SetVolume(volume);
  SoundAudioSource->SetMute(false);
  SoundAudioSource->Play();
}
