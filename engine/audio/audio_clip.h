// AudioClip: a sound held in memory as 16-bit PCM, mono or stereo, at any sample rate.
//
// Clips are shared and immutable once made: sources hold them by shared pointer, and the same
// clip object is "the same sound" (a source can ask whether its clip is a given one). Clips
// come from WAV files (8-, 16-, 24- and 32-bit integer PCM or 32-bit float, one or two
// channels) or from the small generators below, which give the game sounds without shipping
// files (a tone, a noise burst, an engine loop).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;

  // `samples` are interleaved frames of `channels` (1 or 2) values; a trailing partial frame
  // is dropped. Channel counts other than 1 and 2 and rates below 1 make an empty clip.
  AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return sampleRate_; }
  // Sample frames (one value per channel each).
  int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(static_cast<double>(frames()) / sampleRate_); }
  const std::vector<int16_t>& samples() const { return samples_; }
  bool empty() const { return samples_.empty(); }

  // Reads a WAV file. On failure returns nullptr and sets `error` to a message that names the
  // file and what is wrong with it.
  static AudioClipPtr LoadWav(const std::filesystem::path& path, std::string* error);
  // The same from bytes already in memory; `sourceName` names them in messages.
  static AudioClipPtr FromWavBytes(const std::vector<uint8_t>& bytes, const std::string& name,
                                   const std::string& sourceName, std::string* error);

  // The generators make each clip once: the same arguments give back the same clip object.
  // A sine tone with short fades at both ends so that it starts and stops without a click.
  static AudioClipPtr Tone(std::string name, float frequencyHz, float seconds,
                           float amplitude = 0.5f, int sampleRate = kDefaultSampleRate);
  // White noise that dies away exponentially: impacts, crashes, gear clunks. Seeded, so the
  // same arguments give the same sound.
  static AudioClipPtr NoiseBurst(std::string name, float seconds, float amplitude = 0.8f,
                                 uint32_t seed = 1, int sampleRate = kDefaultSampleRate);
  // An engine hum that loops seamlessly: a fundamental with a few harmonics and a firing
  // pulse, each a whole number of cycles long over the clip, so the last sample runs straight
  // into the first. Pitch is then changed by the source.
  static AudioClipPtr EngineLoop(std::string name, float fundamentalHz, float seconds = 1.0f,
                                 float amplitude = 0.5f, int sampleRate = kDefaultSampleRate);

 private:
  static AudioClipPtr MakeTone(const std::string& name, float frequencyHz, float seconds,
                               float amplitude, int sampleRate);
  static AudioClipPtr MakeNoiseBurst(const std::string& name, float seconds, float amplitude,
                                     uint32_t seed, int sampleRate);
  static AudioClipPtr MakeEngineLoop(const std::string& name, float fundamentalHz, float seconds,
                                     float amplitude, int sampleRate);

  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<int16_t> samples_;
};

}  // namespace engine
