// OpenAlAudioBackend: the app's mixer, on OpenAL Soft. Each playing audio source gets an AL
// source of its own, fed from one AL buffer per clip; volume (0 while it or its group is
// muted), pitch and loop are pushed to it once a frame, and the AL source's state and offset
// come back to the audio source, so `isPlaying` and `time` follow what is really heard. Only
// what changed audibly since the last push is sent; in the browser the eased gains and pitches
// go 20 times a second, and Web Audio glides to them.
//
// Without sound hardware (or when asked for silence) it opens OpenAL Soft's loopback device
// and renders each frame's worth of mix into a scratch buffer: playback then keeps real time
// with pitch and gain applied, and the game never fails for lack of a sound card. Sources
// beyond what the device can mix at once keep time silently instead of failing.
//
// The app installs it before loading its first scene:
//   engine::AudioBackend::Install(runtime, engine::OpenAlAudioBackend::Open());
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"

namespace engine {

class OpenAlAudioBackend : public AudioBackend {
 public:
  // Opens the default output device, or the silent loopback device when there is none or when
  // `silent` is asked for. Returns nullptr only when OpenAL can open neither (then the Runtime
  // falls back to the silent back end on its own).
  static std::unique_ptr<OpenAlAudioBackend> Open(bool silent = false);
  ~OpenAlAudioBackend() override;

  std::string_view name() const override { return loopback_ ? "openal-silent" : "openal"; }
  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void FrameEnd(double realSeconds) override;
  void OnSuspended(bool suspended) override;

  bool silentDevice() const { return loopback_; }
  // Loudest sample of the last frame's mix on the silent device (0..1), for checks.
  float lastMixPeak() const { return lastPeak_; }

 private:
  struct Device;
  // What was last handed to an AL source, so that a frame sends only what changed audibly:
  // in the browser each setting is a call into Web Audio's JavaScript, which costs
  // microseconds even when nothing changes (a gain is scheduled as an automation event, a
  // pitch reschedules the source's buffers).
  struct Pushed {
    float gain = -1.0f;  // below any real gain: nothing pushed yet
    float pitch = -1.0f;
    int looping = -1;
  };
  struct Voice {
    Ref<AudioSource> source;
    AudioClipPtr clip;        // held so that its buffer outlives the voice
    unsigned alSource = 0;    // 0: the device had no source to spare; the voice keeps time silently
    Pushed pushed;            // what its AL source was last given (a fresh voice: nothing yet)
    int framesSinceRead = 0;  // frames its place was kept by the source's own clock
  };

  explicit OpenAlAudioBackend(std::unique_ptr<Device> device);
  Voice* FindVoice(const AudioSource& source);
  unsigned BufferFor(const AudioClipPtr& clip);
  unsigned TakeAlSource();
  void Release(Voice& voice);
  // Sends what changed audibly; the eased gain and pitch only when `easedDue`.
  void Push(Voice& voice, bool easedDue);
  static void SendEased(unsigned alSource, int param, float value);
  bool Pull(Voice& voice, double realSeconds);
  void RenderSilently(double realSeconds);
  void DropUnusedBuffers();

  std::unique_ptr<Device> device_;
  bool loopback_ = false;
  std::vector<Voice> voices_;
  std::vector<unsigned> spareSources_;
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned alBuffer = 0;
  };
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::vector<int16_t> mix_;
  float lastPeak_ = 0.0f;
  bool warnedNoSources_ = false;
  double sinceEasedSettings_ = 0.0;  // real seconds since the eased settings were last sent
  bool paused_ = false;
};

}  // namespace engine
