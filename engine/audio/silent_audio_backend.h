// SilentAudioBackend: plays nothing aloud but keeps time like a real mixer: every frame each
// playing source moves on by the frame's real time times its pitch, loops or stops at the end
// of its clip. Headless runs and tests hear through it.
#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/ref.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  std::string_view name() const override { return "silent"; }
  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void FrameEnd(double realSeconds) override;

  int voiceCount() const { return static_cast<int>(voices_.size()); }

 private:
  std::vector<Ref<AudioSource>> voices_;
};

}  // namespace engine
