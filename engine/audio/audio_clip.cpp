#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <numbers>
#include <random>

#include "engine/core/safe_file.h"

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

int16_t ToPcm16(double value) {
  double clamped = std::clamp(value, -1.0, 1.0);
  return static_cast<int16_t>(std::lround(clamped * 32767.0));
}

int FrameCount(float seconds, int sampleRate) {
  if (!(seconds > 0.0f) || sampleRate < 1) return 0;
  // Ten minutes is far beyond any sound this game makes; it keeps a bad argument from
  // asking for gigabytes.
  double frames = std::min(static_cast<double>(seconds), 600.0) * sampleRate;
  return static_cast<int>(std::lround(frames));
}

// Linear fade-in and fade-out of `fadeFrames` at both ends.
double Envelope(int i, int frames, int fadeFrames) {
  if (fadeFrames <= 0) return 1.0;
  double in = std::min(1.0, static_cast<double>(i) / fadeFrames);
  double out = std::min(1.0, static_cast<double>(frames - 1 - i) / fadeFrames);
  return std::min(in, out);
}

// Generated clips by their arguments. Making one takes milliseconds and every scene load asks
// for the same ones again (each bike's engine, crash and tyre sounds), so each is made once and
// shared. Clips are immutable, so sharing is safe. A limit on the samples kept stops a caller
// that asks for endless different clips from growing it without bound; past it clips are
// simply made afresh.
class GeneratedClips {
 public:
  // The key of a generated clip: its kind, name and exact arguments (%a prints a float
  // exactly, so only the very same arguments share a clip).
  static std::string Key(const char* kind, const std::string& name, float a, float b, float c,
                         uint32_t d, int sampleRate) {
    char params[160];
    std::snprintf(params, sizeof params, "|%a|%a|%a|%u|%d", a, b, c, d, sampleRate);
    return std::string(kind) + "|" + name + params;
  }

  static AudioClipPtr Get(const std::string& key, const std::function<AudioClipPtr()>& make) {
    static GeneratedClips cache;
    std::lock_guard<std::mutex> lock(cache.mutex_);
    if (auto it = cache.clips_.find(key); it != cache.clips_.end()) return it->second;
    AudioClipPtr clip = make();
    if (cache.samples_ + clip->samples().size() <= kMaxSamples) {
      cache.samples_ += clip->samples().size();
      cache.clips_.emplace(key, clip);
    }
    return clip;
  }

 private:
  static constexpr size_t kMaxSamples = 32u << 20;  // 64 MB of 16-bit samples
  std::mutex mutex_;
  std::map<std::string, AudioClipPtr> clips_;
  size_t samples_ = 0;
};

// Little-endian reader over a byte buffer that never reads past the end.
class ByteReader {
 public:
  ByteReader(const std::vector<uint8_t>& bytes, size_t begin, size_t end)
      : bytes_(bytes), pos_(begin), end_(end) {}
  bool Has(size_t n) const { return end_ - pos_ >= n; }
  size_t pos() const { return pos_; }
  void Skip(size_t n) { pos_ += std::min(n, end_ - pos_); }
  uint32_t U32() {
    uint32_t v = static_cast<uint32_t>(bytes_[pos_]) |
                 static_cast<uint32_t>(bytes_[pos_ + 1]) << 8 |
                 static_cast<uint32_t>(bytes_[pos_ + 2]) << 16 |
                 static_cast<uint32_t>(bytes_[pos_ + 3]) << 24;
    pos_ += 4;
    return v;
  }
  uint16_t U16() {
    uint16_t v = static_cast<uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }
  std::string Id() {
    std::string id(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + 4));
    pos_ += 4;
    return id;
  }
  bool Tag(const char* tag) {
    bool same = std::equal(tag, tag + 4, bytes_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ += 4;
    return same;
  }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t pos_;
  size_t end_;
};

struct WavFormat {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
};

constexpr uint16_t kPcm = 1;
constexpr uint16_t kIeeeFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

bool Fail(std::string* error, const std::string& source, const std::string& what) {
  if (error) *error = source + ": " + what;
  return false;
}

bool ReadFormat(ByteReader& r, uint32_t size, WavFormat& f, const std::string& source,
                std::string* error) {
  if (size < 16)
    return Fail(error, source, "'fmt ' chunk is " + std::to_string(size) + " bytes, needs 16");
  size_t start = r.pos();
  f.tag = r.U16();
  f.channels = r.U16();
  f.sampleRate = r.U32();
  r.Skip(6);  // byte rate and block align follow from the rest
  f.bitsPerSample = r.U16();
  if (f.tag == kExtensible && size >= 40) {
    r.Skip(8);        // extension size, valid bits, channel mask
    f.tag = r.U16();  // the sub-format GUID starts with the plain format tag
  }
  r.Skip(size - (r.pos() - start));
  return true;
}

bool CheckFormat(const WavFormat& f, const std::string& source, std::string* error) {
  if (f.tag != kPcm && f.tag != kIeeeFloat)
    return Fail(error, source, "format " + std::to_string(f.tag) + " is not PCM or float");
  if (f.channels != 1 && f.channels != 2)
    return Fail(error, source,
                std::to_string(f.channels) + " channels (only mono and stereo play)");
  if (f.sampleRate < 1 || f.sampleRate > 384000)
    return Fail(error, source, "sample rate " + std::to_string(f.sampleRate) + " is out of range");
  bool intOk = f.tag == kPcm && (f.bitsPerSample == 8 || f.bitsPerSample == 16 ||
                                 f.bitsPerSample == 24 || f.bitsPerSample == 32);
  bool floatOk = f.tag == kIeeeFloat && f.bitsPerSample == 32;
  if (!intOk && !floatOk)
    return Fail(error, source,
                std::to_string(f.bitsPerSample) + " bits per sample is not supported");
  return true;
}

int16_t DecodeSample(const uint8_t* p, const WavFormat& f) {
  switch (f.bitsPerSample) {
    case 8:
      return static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8);
    case 16:
      return static_cast<int16_t>(p[0] | p[1] << 8);
    case 24:
      return static_cast<int16_t>(p[1] | p[2] << 8);  // keep the top 16 of 24 bits
    default: {
      uint32_t bits = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                      static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
      if (f.tag == kIeeeFloat) {
        float v;
        static_assert(sizeof v == sizeof bits);
        std::memcpy(&v, &bits, sizeof v);
        return std::isfinite(v) ? ToPcm16(v) : int16_t{0};
      }
      return static_cast<int16_t>(bits >> 16);
    }
  }
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      sampleRate_(std::max(sampleRate, 1)),
      samples_(std::move(samples)) {
  if ((channels != 1 && channels != 2) || sampleRate < 1) samples_.clear();
  samples_.resize(samples_.size() - samples_.size() % channels_);
}

AudioClipPtr AudioClip::LoadWav(const std::filesystem::path& path, std::string* error) {
  // Only a regular file: a FIFO or a device named like a sound would stall the scene's load.
  constexpr uintmax_t kMaxWavBytes = 64u << 20;
  engine::SafeFile::ReadResult file = engine::SafeFile::Read(path, kMaxWavBytes);
  if (!file.ok()) {
    if (error) *error = path.string() + " " + file.problem;
    return nullptr;
  }
  const std::vector<uint8_t> bytes(file.text.begin(), file.text.end());
  return FromWavBytes(bytes, path.stem().string(), path.string(), error);
}

AudioClipPtr AudioClip::FromWavBytes(const std::vector<uint8_t>& bytes, const std::string& name,
                                     const std::string& source, std::string* error) {
  ByteReader r(bytes, 0, bytes.size());
  if (!r.Has(12) || !r.Tag("RIFF") || (r.Skip(4), !r.Tag("WAVE"))) {
    Fail(error, source, "not a RIFF/WAVE file");
    return nullptr;
  }
  WavFormat format;
  bool haveFormat = false;
  while (r.Has(8)) {
    size_t chunkStart = r.pos();
    std::string id = r.Id();
    bool isFormat = id == "fmt ";
    bool isData = id == "data";
    uint32_t size = r.U32();
    if (!r.Has(size)) {
      if (!isData) {
        Fail(error, source,
             "'" + id + "' chunk at byte " + std::to_string(chunkStart) +
                 " runs past the end of the file");
        return nullptr;
      }
      // Recorders that were cut off leave a data size larger than the file: keep what is there.
      size = static_cast<uint32_t>(bytes.size() - r.pos());
    }
    if (isFormat) {
      if (!ReadFormat(r, size, format, source, error) || !CheckFormat(format, source, error))
        return nullptr;
      haveFormat = true;
    } else if (isData) {
      if (!haveFormat) {
        Fail(error, source, "'data' chunk comes before the 'fmt ' chunk");
        return nullptr;
      }
      size_t bytesPerSample = format.bitsPerSample / 8;
      size_t count = size / bytesPerSample;
      std::vector<int16_t> samples(count);
      const uint8_t* p = bytes.data() + r.pos();
      for (size_t i = 0; i < count; ++i) samples[i] = DecodeSample(p + i * bytesPerSample, format);
      return std::make_shared<AudioClip>(name, format.channels, static_cast<int>(format.sampleRate),
                                         std::move(samples));
    } else {
      r.Skip(size);
    }
    r.Skip(size & 1u);  // chunks are padded to an even length
  }
  Fail(error, source, haveFormat ? "has no 'data' chunk" : "has no 'fmt ' chunk");
  return nullptr;
}

AudioClipPtr AudioClip::Tone(std::string name, float frequencyHz, float seconds, float amplitude,
                             int sampleRate) {
  const std::string key =
      GeneratedClips::Key("tone", name, frequencyHz, seconds, amplitude, 0, sampleRate);
  return GeneratedClips::Get(
      key, [&] { return MakeTone(name, frequencyHz, seconds, amplitude, sampleRate); });
}

AudioClipPtr AudioClip::NoiseBurst(std::string name, float seconds, float amplitude, uint32_t seed,
                                   int sampleRate) {
  const std::string key =
      GeneratedClips::Key("noise", name, seconds, amplitude, 0.0f, seed, sampleRate);
  return GeneratedClips::Get(
      key, [&] { return MakeNoiseBurst(name, seconds, amplitude, seed, sampleRate); });
}

AudioClipPtr AudioClip::EngineLoop(std::string name, float fundamentalHz, float seconds,
                                   float amplitude, int sampleRate) {
  const std::string key =
      GeneratedClips::Key("engine", name, fundamentalHz, seconds, amplitude, 0, sampleRate);
  return GeneratedClips::Get(
      key, [&] { return MakeEngineLoop(name, fundamentalHz, seconds, amplitude, sampleRate); });
}

AudioClipPtr AudioClip::MakeTone(const std::string& name, float frequencyHz, float seconds,
                                 float amplitude, int sampleRate) {
  int frames = FrameCount(seconds, sampleRate);
  int fade = std::min(frames / 2, sampleRate / 200);  // 5 ms
  std::vector<int16_t> samples(frames);
  for (int i = 0; i < frames; ++i) {
    double phase = kTwoPi * frequencyHz * i / sampleRate;
    samples[i] = ToPcm16(amplitude * Envelope(i, frames, fade) * std::sin(phase));
  }
  return std::make_shared<AudioClip>(name, 1, sampleRate, std::move(samples));
}

AudioClipPtr AudioClip::MakeNoiseBurst(const std::string& name, float seconds, float amplitude,
                                       uint32_t seed, int sampleRate) {
  int frames = FrameCount(seconds, sampleRate);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  // Falls to about 1/1000 (-60 dB) by the end of the clip.
  double decay = frames > 0 ? std::log(1000.0) / frames : 0.0;
  int fade = std::min(frames, sampleRate / 1000);  // 1 ms attack
  std::vector<int16_t> samples(frames);
  for (int i = 0; i < frames; ++i) {
    double attack = fade > 0 ? std::min(1.0, static_cast<double>(i) / fade) : 1.0;
    samples[i] = ToPcm16(amplitude * attack * std::exp(-decay * i) * noise(rng));
  }
  return std::make_shared<AudioClip>(name, 1, sampleRate, std::move(samples));
}

AudioClipPtr AudioClip::MakeEngineLoop(const std::string& name, float fundamentalHz, float seconds,
                                       float amplitude, int sampleRate) {
  int frames = FrameCount(seconds, sampleRate);
  std::vector<int16_t> samples(frames);
  if (frames == 0 || !(fundamentalHz > 0.0f))
    return std::make_shared<AudioClip>(name, 1, sampleRate, std::move(samples));
  // Round the fundamental to an even number of cycles over the clip: its harmonics and the
  // half-rate throb then complete whole cycles too, and the loop point is seamless.
  double clipSeconds = static_cast<double>(frames) / sampleRate;
  double cycles = std::max(2.0, 2.0 * std::round(fundamentalHz * clipSeconds / 2.0));
  double f = cycles / clipSeconds;
  constexpr double kHarmonics[][2] = {{1, 0.55}, {2, 0.25}, {3, 0.12}, {4, 0.08}};
  for (int i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    double v = 0.0;
    for (const auto& h : kHarmonics) v += h[1] * std::sin(kTwoPi * f * h[0] * t);
    // A half-rate throb gives the uneven beat of a single cylinder.
    v *= 0.8 + 0.2 * std::sin(kTwoPi * f * 0.5 * t);
    samples[i] = ToPcm16(amplitude * v);
  }
  return std::make_shared<AudioClip>(name, 1, sampleRate, std::move(samples));
}

}  // namespace engine
