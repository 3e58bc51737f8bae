// SilentAudioBackend: plays nothing aloud but keeps time like a real mixer: every frame each
// playing source moves on by the frame's real time times its pitch, loops or stops at the end
// of its clip. Headless runs and tests hear through it, and it keeps the names of the clips it
// was last asked to start, so a script can check what a player would have heard.
#pragma once

#include <deque>
#include <string>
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
  void OnSuspended(bool suspended) override { paused_ = suspended; }

  int voiceCount() const { return static_cast<int>(voices_.size()); }
  // The clips started, oldest first: the last kStartedKept of them.
  static constexpr size_t kStartedKept = 256;
  const std::deque<std::string>& started() const { return started_; }

 private:
  std::vector<Ref<AudioSource>> voices_;
  std::deque<std::string> started_;
  bool paused_ = false;
};

}  // namespace engine
