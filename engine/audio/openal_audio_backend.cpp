#include "engine/audio/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// The browser's OpenAL (Emscripten's, on Web Audio) has no loopback device: a page without
// sound plays on the silent backend instead.
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#else
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kLoopbackRate = 44100;
// Where a voice plays is read back from the device every this many frames, and kept by the
// source's own clock (its rate and pitch) in between: in the browser each read is a call into
// Web Audio that costs more than the rest of the sound's frame. The device is asked at once
// whenever the clock says a clip has ended, so a voice is never cut before its end.
constexpr int kFramesBetweenReads = 8;
constexpr int kLoopbackChannels = 2;

#ifdef __EMSCRIPTEN__
// The game eases its engine's pitch and its volumes a little every frame. In the browser each
// setting is a call into Web Audio that costs about ten microseconds in a frame, more than the
// rest of the sound's frame: the eased settings are sent 20 times a second instead, and Web
// Audio glides to each (an exponential approach, a third of the interval's time constant) so
// that no step is heard, for about 40 ms more lag than every frame's. Starts, zero gains, jumps
// and loops are still sent at once.
constexpr double kSecondsBetweenEasedSettings = 1.0 / 20.0;

// The browser's OpenAL keeps each source's Web Audio nodes and its own account of where the
// source plays (by its pitch); a glide keeps that account as a pitch set through alSourcef
// would, then lets the node's rate and the gain approach their new values.
// clang-format off
EM_JS(void, GlideSourceGain, (unsigned id, float gain, double timeConstant), {
  var src = AL.currentCtx && AL.currentCtx.sources[id];
  if (src) src.gain.gain.setTargetAtTime(gain, src.context.audioCtx.currentTime, timeConstant);
});
EM_JS(void, GlideSourcePitch, (unsigned id, float pitch, double timeConstant), {
  var src = AL.currentCtx && AL.currentCtx.sources[id];
  if (!src || !(pitch > 0) || src.pitch == pitch) return;
  AL.updateSourceTime(src);
  src.pitch = pitch;
  var node = src.audioQueue[0];
  if (src.state != 0x1012 /* AL_PLAYING */ || !node) return;
  if (!(src.type == 0x1028 /* AL_STATIC */ && src.looping))
    node._duration = (node.buffer.duration - node._startOffset) / src.playbackRate;
  node.playbackRate.setTargetAtTime(src.playbackRate, src.context.audioCtx.currentTime,
                                    timeConstant);
});
// clang-format on
#else
// Natively a setting costs next to nothing and OpenAL smooths it itself: every frame.
constexpr double kSecondsBetweenEasedSettings = 0.0;
#endif

void ClearAlError() {
  // AL keeps an error until it is read, so old ones are drained here. Otherwise the checks after
  // an upload or a new source would blame the wrong call.
  while (alGetError() != AL_NO_ERROR) {
  }
}

}  // namespace

struct OpenAlAudioBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set on the loopback device only

  // The order matters: a context must not be current when it is destroyed, and a device can be
  // closed only once its contexts are gone. Either pointer may be null after a failed opening.
  ~Device() {
    if (context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  bool MakeContext(const ALCint* attributes) {
    context = alcCreateContext(device, attributes);
    return context && alcMakeContextCurrent(context);
  }

  static std::unique_ptr<Device> OpenDefault() {
    auto d = std::make_unique<Device>();
    d->device = alcOpenDevice(nullptr);
    // On failure the half-built Device goes out of scope here, and its destructor closes whatever
    // was opened.
    if (!d->device || !d->MakeContext(nullptr)) return nullptr;
    return d;
  }

  static std::unique_ptr<Device> OpenLoopback() {
#ifdef __EMSCRIPTEN__
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    // The loopback calls belong to an extension, so their addresses are looked up at run time
    // instead of being linked.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return nullptr;
    auto d = std::make_unique<Device>();
    d->device = open(nullptr);
    if (!d->device) return nullptr;
    // Pairs of name and value, ended by 0. They have to agree with mix_, which holds interleaved
    // 16-bit samples for kLoopbackChannels channels at kLoopbackRate.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackRate,
                                 0};
    if (!d->MakeContext(attributes)) return nullptr;
    d->renderSamples = render;
    return d;
#endif
  }
};

// Asking for silence skips the default device altogether. Otherwise the loopback device is the
// second choice, and nullptr comes back when that fails too.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(bool silent) {
  std::unique_ptr<Device> device = silent ? nullptr : Device::OpenDefault();
  if (!device && !silent) Log::Info("audio: no sound device; playing silently");
  if (!device) device = Device::OpenLoopback();
  if (!device) {
    Log::Warning("audio: OpenAL could not open a device");
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(device)));
}

// The device must not be null. loopback_ reads device_, which works because device_ is declared,
// and so initialized, first.
OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> device)
    : device_(std::move(device)), loopback_(device_->renderSamples != nullptr) {
  ClearAlError();
}

// Releasing the voices first detaches their buffers, since AL refuses to delete a buffer still in
// use. The context lives until device_ is destroyed, after this body, so these calls still reach
// it.
OpenAlAudioBackend::~OpenAlAudioBackend() {
  for (Voice& v : voices_) {
    if (AudioSource* s = v.source.get()) s->SetPlaybackState(0.0, false);
    Release(v);
  }
  voices_.clear();
  if (!spareSources_.empty())
    alDeleteSources(static_cast<ALsizei>(spareSources_.size()), spareSources_.data());
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.alBuffer);
}

// The pointer points into voices_ and is good only until a voice is added or removed.
OpenAlAudioBackend::Voice* OpenAlAudioBackend::FindVoice(const AudioSource& source) {
  for (Voice& v : voices_)
    if (v.source == &source) return &v;
  return nullptr;
}

// Buffers are keyed by the clip's address, which a later clip can reuse. The weak pointer tells
// the two apart without keeping the clip alive.
unsigned OpenAlAudioBackend::BufferFor(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end() && !it->second.clip.expired()) return it->second.alBuffer;
  if (it != buffers_.end()) {
    // A new clip at the address of one that is gone: its buffer is free to go too.
    alDeleteBuffers(1, &it->second.alBuffer);
    buffers_.erase(it);
  }
  ClearAlError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto& samples = clip->samples();
  // AL wants the size in bytes: 1000 samples of 16 bits make 2000.
  alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
               samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("audio: could not upload clip '" + clip->name() + "'");
    alDeleteBuffers(1, &buffer);
    ClearAlError();
    // 0 is AL's name for no buffer. Nothing is stored in buffers_, so the next request tries the
    // upload again.
    return 0;
  }
  buffers_[clip.get()] = {clip, buffer};
  return buffer;
}

unsigned OpenAlAudioBackend::TakeAlSource() {
  // A spare source keeps its 2D settings, but also the gain, pitch and looping of its last user. A
  // new voice's Pushed values match no real setting, so the first Push overwrites all three.
  if (!spareSources_.empty()) {
    unsigned s = spareSources_.back();
    spareSources_.pop_back();
    return s;
  }
  ClearAlError();
  ALuint s = 0;
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR) {
    if (!warnedNoSources_) Log::Warning("audio: the device mixes no more sources at once");
    warnedNoSources_ = true;
    return 0;
  }
  // Sources are 2D: they play at the listener, unattenuated.
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
  return s;
}

void OpenAlAudioBackend::Release(Voice& voice) {
  if (!voice.alSource) return;
  alSourceStop(voice.alSource);
  // Detaching the buffer lets DropUnusedBuffers delete it later, while the AL source waits in the
  // spare list.
  alSourcei(voice.alSource, AL_BUFFER, 0);
  spareSources_.push_back(voice.alSource);
  voice.alSource = 0;
}

void OpenAlAudioBackend::Play(AudioSource& source) {
  const AudioClipPtr& clip = source.clip();
  if (!clip) return;
  Voice* voice = FindVoice(source);
  if (!voice) {
    voices_.push_back({Ref<AudioSource>(&source), nullptr, TakeAlSource(), {}});
    voice = &voices_.back();
  }
  if (!voice->alSource) {
    voice->clip = clip;
    return;
  }
  alSourceStop(voice->alSource);
  if (voice->clip != clip) {
    alSourcei(voice->alSource, AL_BUFFER, 0);
    alSourcei(voice->alSource, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    voice->clip = clip;
  }
  // A start takes every setting at once: nothing glides into it.
  voice->pushed = {};
  Push(*voice, true);
  alSourceRewind(voice->alSource);
  alSourcePlay(voice->alSource);
}

void OpenAlAudioBackend::Stop(AudioSource& source) {
  for (auto it = voices_.begin(); it != voices_.end(); ++it) {
    if (it->source != &source) continue;
    Release(*it);
    voices_.erase(it);
    return;
  }
}

void OpenAlAudioBackend::Push(Voice& voice, bool easedDue) {
  const AudioSource* s = voice.source.get();
  if (!s || !voice.alSource) return;
  // The game eases volumes and pitches towards their targets a little every frame, for ever;
  // steps smaller than anyone hears (a thousandth of full volume, under two cents of pitch)
  // wait until they add up to one that is heard.
  constexpr float kGainStep = 1.0f / 1024.0f;
  constexpr float kPitchRatioStep = 1.0f / 1024.0f;
  Pushed& last = voice.pushed;
  // A voice given nothing yet (just started) takes its settings at once, as do a gain to or
  // from silence (a mute) and a jump no easing makes (a gear shift's drop in pitch, a sound cut
  // in); the rest waits for the next eased settings and glides there.
  constexpr float kGainJump = 0.1f;
  constexpr float kPitchRatioJump = 0.1f;
  const bool fresh = last.gain < 0.0f;
  const float gain = HeardGain(*s);
  const float gainChange = std::abs(gain - last.gain);
  if (fresh || (gain == 0.0f) != (last.gain == 0.0f) || gainChange >= kGainJump) {
    alSourcef(voice.alSource, AL_GAIN, last.gain = gain);
  } else if (easedDue && gainChange >= kGainStep) {
    SendEased(voice.alSource, AL_GAIN, last.gain = gain);
  }
  const float pitch = s->pitch();
  const float pitchChange = std::abs(pitch - last.pitch);
  if (fresh || pitchChange >= kPitchRatioJump * pitch) {
    alSourcef(voice.alSource, AL_PITCH, last.pitch = pitch);
  } else if (easedDue && pitchChange >= kPitchRatioStep * pitch) {
    SendEased(voice.alSource, AL_PITCH, last.pitch = pitch);
  }
  const int looping = s->loop() ? AL_TRUE : AL_FALSE;
  if (looping != last.looping) alSourcei(voice.alSource, AL_LOOPING, last.looping = looping);
}

void OpenAlAudioBackend::SendEased(unsigned alSource, int param, float value) {
#ifdef __EMSCRIPTEN__
  const double timeConstant = kSecondsBetweenEasedSettings / 3.0;
  if (param == AL_GAIN)
    GlideSourceGain(alSource, value, timeConstant);
  else
    GlideSourcePitch(alSource, value, timeConstant);
#else
  alSourcef(alSource, param, value);
#endif
}

bool OpenAlAudioBackend::Pull(Voice& voice, double realSeconds) {
  AudioSource* s = voice.source.get();
  if (!s) return false;
  if (!voice.alSource) return s->AdvancePlayback(realSeconds);
  if (voice.framesSinceRead < kFramesBetweenReads && s->AdvancePlayback(realSeconds)) {
    ++voice.framesSinceRead;
    return true;
  }
  voice.framesSinceRead = 0;
  ALint state = AL_STOPPED;
  alGetSourcei(voice.alSource, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED || state == AL_INITIAL) {
    s->SetPlaybackState(0.0, false);
    return false;
  }
  ALfloat offset = 0.0f;
  alGetSourcef(voice.alSource, AL_SAMPLE_OFFSET, &offset);
  s->SetPlaybackState(offset, true);
  return true;
}

void OpenAlAudioBackend::RenderSilently(double realSeconds) {
  // A frame longer than a second (a stall) is mixed as one second: nothing plays that long
  // unheard in practice, and the scratch buffer stays small.
  int frames = static_cast<int>(std::lround(std::clamp(realSeconds, 0.0, 1.0) * kLoopbackRate));
  mix_.resize(static_cast<size_t>(frames) * kLoopbackChannels);
  if (frames > 0) device_->renderSamples(device_->device, mix_.data(), frames);
  int peak = 0;
  for (int16_t v : mix_) peak = std::max(peak, std::abs(static_cast<int>(v)));
  lastPeak_ = static_cast<float>(peak) / 32767.0f;
}

void OpenAlAudioBackend::OnSuspended(bool suspended) {
  paused_ = suspended;
  for (const Voice& v : voices_) {
    if (!v.alSource) continue;
    if (suspended)
      alSourcePause(v.alSource);
    else
      alSourcePlay(v.alSource);
  }
}

void OpenAlAudioBackend::FrameEnd(double realSeconds) {
  // Paused voices keep their place; nothing is mixed or read back until the game goes on.
  if (paused_) return;
  sinceEasedSettings_ += realSeconds;
  const bool easedDue = sinceEasedSettings_ >= kSecondsBetweenEasedSettings;
  if (easedDue) sinceEasedSettings_ = 0.0;
  for (Voice& v : voices_) Push(v, easedDue);
  if (loopback_) RenderSilently(realSeconds);
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (Pull(*it, realSeconds)) {
      ++it;
    } else {
      Release(*it);
      it = voices_.erase(it);
    }
  }
  DropUnusedBuffers();
}

void OpenAlAudioBackend::DropUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.alBuffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
