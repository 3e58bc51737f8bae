/*
 * Keeps a list of started sources and moves them on by real time in FrameEnd, dropping those that
 * have ended or no longer exist.
 */
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace engine {

void SilentAudioBackend::Play(AudioSource& source) {
  if (source.clip()) {
    started_.push_back(source.clip()->name());
    if (started_.size() > kStartedKept) started_.pop_front();
  }
  // A source started again keeps its one entry; a second would advance it twice a frame.
  for (const Ref<AudioSource>& v : voices_)
    if (v == &source) return;
  voices_.emplace_back(&source);
}

void SilentAudioBackend::Stop(AudioSource& source) {
  std::erase_if(voices_, [&](const Ref<AudioSource>& v) { return !v || v == &source; });
}

void SilentAudioBackend::FrameEnd(double realSeconds) {
  if (paused_) return;
  std::erase_if(voices_, [&](const Ref<AudioSource>& v) {
    AudioSource* s = v.get();
    return !s || !s->AdvancePlayback(realSeconds);
  });
}

}  // namespace engine
