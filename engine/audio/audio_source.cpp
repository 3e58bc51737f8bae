/*
 * Keeps the playback state of a source and reports its starts and stops to the current
 * AudioBackend. That back end then moves position_ and playing_ on through AdvancePlayback or
 * SetPlaybackState. position_ counts sample frames, so time() divides it by the clip's frequency.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_backend.h"

namespace engine {

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  // Stops while clip_ is still the old clip, so the back end is told before the clip changes.
  // Setting the same clip again leaves playback alone.
  if (playing_) Stop();
  clip_ = std::move(clip);
  position_ = 0.0;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  if (std::isnan(pitch)) return;
  pitch_ = std::max(pitch, 0.0f);
}

void AudioSource::Play() {
  if (!clip_ || clip_->empty() || !isActiveAndEnabled()) return;
  AudioBackend* backend = AudioBackend::Current();
  position_ = 0.0;
  playing_ = true;
  if (backend) backend->Play(*this);
}

void AudioSource::Stop() {
  position_ = 0.0;
  if (!playing_) return;
  playing_ = false;
  if (AudioBackend* backend = AudioBackend::Current()) backend->Stop(*this);
}

float AudioSource::time() const {
  return clip_ ? static_cast<float>(position_ / clip_->frequency()) : 0.0f;
}

bool AudioSource::AdvancePlayback(double realSeconds) {
  if (!playing_ || !clip_ || clip_->empty()) {
    playing_ = false;
    return false;
  }
  const double frames = static_cast<double>(clip_->frames());
  // Half a second at 44100 Hz and pitch 2 adds 44100 frames. When looping, fmod keeps the overrun:
  // 250 frames into a 100-frame clip becomes 50.
  position_ += realSeconds * clip_->frequency() * pitch_;
  if (position_ >= frames) {
    if (loop_) {
      position_ = std::fmod(position_, frames);
    } else {
      position_ = 0.0;
      playing_ = false;
    }
  }
  return playing_;
}

void AudioSource::SetPlaybackState(double frames, bool playing) {
  position_ = playing ? frames : 0.0;
  playing_ = playing;
}

void AudioSource::OnEnable() {
  // The back end is created up front, while the scene is built, rather than in the middle of
  // some later frame's system hooks.
  AudioBackend::Current();
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
