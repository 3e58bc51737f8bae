/*
 * Turns the saved Music and Sound values into yes-or-no answers and mutes the two mixer groups to
 * match, reading the saved state anew on each call so that nothing here can go stale.
 */
#include "game/audio/sound_settings.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "game/state/saved_state.h"

namespace SoundSettings {

bool MusicOn() {
  return SavedState::Read(SavedState::Music) == 1;
}

bool SoundOn() {
  return SavedState::Read(SavedState::Sound) == 1;
}

void ApplyToMixer() {
  engine::AudioBackend* mixer = engine::AudioBackend::Current();
  if (!mixer) return;
  mixer->SetGroupMuted(engine::AudioGroup::Music, !MusicOn());
  mixer->SetGroupMuted(engine::AudioGroup::Effects, !SoundOn());
}

void RouteAsMusic(engine::AudioSource* source) {
  if (source) source->SetGroup(engine::AudioGroup::Music);
}

}  // namespace SoundSettings
