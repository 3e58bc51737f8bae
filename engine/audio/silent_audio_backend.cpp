/*
 * Keeps one voice per started source and, at each FrameEnd, logs the clip of every voice that has
 * just become audible, then moves its clock on and drops the voices that have ended or whose
 * source is gone.
 */
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace engine {

void SilentAudioBackend::Keep(std::deque<std::string>& list, size_t& total,
                              const std::string& name) {
  ++total;
  list.push_back(name);
  if (list.size() > kStartedKept) list.pop_front();
}

void SilentAudioBackend::Play(AudioSource& source) {
  if (source.clip()) Keep(started_, startedTotal_, source.clip()->name());
  for (Voice& v : voices_) {
    if (v.source != &source) continue;
    v.audible = false;  // a fresh start is heard afresh
    return;
  }
  voices_.push_back({Ref<AudioSource>(&source)});
}

void SilentAudioBackend::Stop(AudioSource& source) {
  std::erase_if(voices_, [&](const Voice& v) { return !v.source || v.source == &source; });
}

void SilentAudioBackend::FrameEnd(double realSeconds) {
  if (paused_) return;
  std::erase_if(voices_, [&](Voice& v) {
    AudioSource* s = v.source.get();
    if (!s) return true;
    // The gain is judged before the clock moves on, so a clip shorter than the frame still counts
    // as heard.
    const bool audible = HeardGain(*s) >= kAudibleGain;
    if (audible && !v.audible && s->clip()) Keep(heard_, heardTotal_, s->clip()->name());
    v.audible = audible;
    return !s->AdvancePlayback(realSeconds);
  });
}

}  // namespace engine
