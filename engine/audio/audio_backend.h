// AudioBackend: the mixer that turns playing audio sources into sound. One back end lives in
// the Runtime as a process-wide system; its FrameEnd hook brings the sources' playback state
// up to date once a frame (playback runs on real time, whatever the time scale).
//
// Two back ends exist: SilentAudioBackend, which only advances playback positions (headless
// runs and tests), and OpenAlAudioBackend for the app. A Runtime that was given none gets a
// silent one the first time an audio source needs it, so tests need no set-up; the app
// installs its own before the first scene loads. While the runtime is suspended both hold
// every source where it is (OnSuspended) and carry on from there afterwards.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/runtime.h"

namespace engine {

class AudioSource;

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
};

}  // namespace engine
