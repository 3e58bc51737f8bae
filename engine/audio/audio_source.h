// AudioSource: plays one clip at a time, in 2D (no positional audio), through the Runtime's
// mixer back end.
//
// Volume is limited to 0..1, so a fade below zero lands on silence. Pitch scales both the
// playback speed and the tone; a negative pitch is held at 0 (a paused voice). Muting silences
// a playing source without stopping it, so it is heard again where it has got to. Play starts
// the clip from the beginning; a source that is disabled or on an inactive object does not
// play, and one that becomes disabled or inactive stops. With `playOnAwake` the source starts
// each time it becomes enabled on an active object (engine loops, ambience). Giving a playing
// source a different clip stops it. `isPlaying` turns false once a non-looping clip has played
// out at its pitch.
//
// Every source plays through one of the mixer's groups (AudioGroup): effects unless it is
// given another. A muted group silences all of its sources at once the way a source's own mute
// does, so a switch for all sound needs no help from whatever owns each source.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

// The mixer's groups. A source that is not told otherwise is an effect.
enum class AudioGroup : uint8_t { Effects, Music };
inline constexpr int kAudioGroupCount = 2;

class AudioSource : public Component {
 public:
  bool playOnAwake = false;

  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  AudioGroup group() const { return group_; }
  void SetGroup(AudioGroup group) { group_ = group; }

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Position in the clip in seconds (clip time: at pitch 2 it runs twice as fast as real time).
  float time() const;

  // Engine side, for the back ends.
  double playbackFrames() const { return position_; }
  // Moves playback on by `realSeconds` at the current pitch, wrapping when looping; returns
  // whether the source is still playing.
  bool AdvancePlayback(double realSeconds);
  // Takes the position and state a device reports.
  void SetPlaybackState(double frames, bool playing);

  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  AudioGroup group_ = AudioGroup::Effects;
  bool playing_ = false;
  double position_ = 0.0;  // sample frames into the clip
};

}  // namespace engine
