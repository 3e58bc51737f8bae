// SilentAudioBackend: plays nothing aloud but keeps time like a real mixer: every frame each
// playing source moves on by the frame's real time times its pitch, loops or stops at the end
// of its clip. Headless runs and tests hear through it, and it keeps the names of the clips it
// was last asked to start, and of those a player would have heard: a clip is heard each time
// its source, playing, comes to be mixed above a whisper (started so, or unmuted, or its group
// unmuted, or faded up from silence), so a script can check what a player would have heard.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/ref.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  // Gains below this are not heard: the mixer's own smallest step (a thousandth of full volume).
  static constexpr float kAudibleGain = 1.0f / 1024.0f;

  std::string_view name() const override { return "silent"; }
  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void FrameEnd(double realSeconds) override;
  void OnSuspended(bool suspended) override { paused_ = suspended; }

  int voiceCount() const { return static_cast<int>(voices_.size()); }
  // The clips started, oldest first: the last kStartedKept of them.
  static constexpr size_t kStartedKept = 256;
  const std::deque<std::string>& started() const { return started_; }
  // The clips heard, oldest first, one entry each time a playing clip became audible at a
  // frame's mix: the last kStartedKept of them.
  const std::deque<std::string>& heard() const { return heard_; }
  // How many entries each list has had in all, the ones no longer kept included.
  size_t startedTotal() const { return startedTotal_; }
  size_t heardTotal() const { return heardTotal_; }

 private:
  struct Voice {
    Ref<AudioSource> source;
    bool audible = false;  // at the last mix
  };
  static void Keep(std::deque<std::string>& list, size_t& total, const std::string& name);

  std::vector<Voice> voices_;
  std::deque<std::string> started_;
  std::deque<std::string> heard_;
  size_t startedTotal_ = 0;
  size_t heardTotal_ = 0;
  bool paused_ = false;
};

}  // namespace engine
