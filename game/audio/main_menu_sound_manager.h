// MainMenuSoundManager: the menu scene's music and button click, under the saved Music and
// Sound settings (only the in-level settings panel changes them; the menu just follows them).
// Like the gameplay manager it applies them to the mixer's groups every frame (SoundSettings),
// so nothing else that sounds in the menu escapes them.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class AudioSource;
}

class MainMenuSoundManager : public engine::Component {
 public:
  static constexpr int kMenuMusic = 0;
  static constexpr int kButtonClick = 0;

  engine::AudioClipPtr menuMusic;
  engine::AudioClipPtr buttonClickSound;
  engine::Ref<engine::AudioSource> MusicAudioSource;
  engine::Ref<engine::AudioSource> SoundAudioSource;

  void Start() override;
  void Update() override;

  void PlayMusic(int pMusicID);
  void PlaySound(int pSoundID);

 private:
  engine::Sequence PlaySoundWithDelay(engine::AudioClipPtr clip, float delay, bool loop,
                                      float pitch, float volume);
};
