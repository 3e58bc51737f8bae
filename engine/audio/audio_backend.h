// AudioBackend: the mixer that turns playing audio sources into sound. One back end lives in
// the Runtime as a process-wide system; its FrameEnd hook brings the sources' playback state
// up to date once a frame (playback runs on real time, whatever the time scale).
//
// Two back ends exist: SilentAudioBackend, which only advances playback positions (headless
// runs and tests), and OpenAlAudioBackend for the app. A Runtime that was given none gets a
// silent one the first time an audio source needs it, so tests need no set-up; the app
// installs its own before the first scene loads. While the runtime is suspended both hold
// every source where it is (OnSuspended) and carry on from there afterwards.
//
// The back end is also the mixer's group switchboard: a muted group (AudioGroup) silences every
// source that plays through it, from the next mix on, and unmuting it lets them be heard again
// where they have got to. The groups stay as set from scene to scene.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/audio_source.h"

#include "engine/core/runtime.h"

namespace engine {

class AudioBackend : public RuntimeSystem {
 public:
  // The back end of the current Runtime (a silent one is installed if it has none), or
  // nullptr when there is no Runtime.
  static AudioBackend* Current();
  // Gives `runtime` this back end. A Runtime keeps the first back end it gets: installing a
  // second one logs a warning and returns the one already there.
  static AudioBackend& Install(Runtime& runtime, std::unique_ptr<AudioBackend> backend);

  virtual std::string_view name() const = 0;
  // The source starts from the beginning of its clip (the source has already reset itself).
  virtual void Play(AudioSource& source) = 0;
  // The source has stopped (asked to, disabled or destroyed).
  virtual void Stop(AudioSource& source) = 0;

  void SetGroupMuted(AudioGroup group, bool muted) { groupMuted_[Index(group)] = muted; }
  bool groupMuted(AudioGroup group) const { return groupMuted_[Index(group)]; }
  // The gain the source is mixed at: its volume, or 0 while it or its group is muted.
  float HeardGain(const AudioSource& source) const {
    return source.mute() || groupMuted(source.group()) ? 0.0f : source.volume();
  }

 private:
  static size_t Index(AudioGroup group) { return static_cast<size_t>(group); }
  std::array<bool, kAudioGroupCount> groupMuted_{};
};

}  // namespace engine
