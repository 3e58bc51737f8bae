/*
 * Turns a ride recording into a little-endian byte string and back, and loads one from disk.
 * Encode writes a header, fixed-size samples and a checksum of all that precedes it. Decode walks
 * the same layout and refuses at the first check that fails, giving the reason in `problem`. The
 * field order in Encode and EncodeSample must match Decode and DecodeSample, so a change to one
 * side needs the same change on the other and a new kVersion. Reader checks no bounds itself, so
 * Decode settles the sizes before it reads.
 */
#include "game/ride/ride_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/math.h"
#include "engine/core/safe_file.h"

namespace {

constexpr std::array<char, 4> kMagic{'R', 'R', 'I', 'D'};
// One sample every 20 ms, or 50 a second; Decode refuses a file with another interval and does not
// resample it.
constexpr uint32_t kIntervalMicroseconds = 20000;
constexpr uint8_t kFinishedFlag = 1;
constexpr uint8_t kFromCheckpointFlag = 2;
// Maps -1 to 1 onto a signed 16-bit number: 0.5 is stored as 16384 and read back as about
// 0.500015.
constexpr float kQuatUnit = 32767.0f;
// Spreads one full turn over 16 bits, so 90 degrees is 16384 and a step is about 0.0055 degrees.
constexpr float kSpinUnit = 65536.0f / 360.0f;
// Steering is kept in hundredths of a degree, which limits it to 327.67 degrees either way.
constexpr float kSteerUnit = 100.0f;

// The 32-bit FNV-1a hash. The cast to uint8_t keeps bytes above 127 from being sign-extended where
// char is signed, so the result is the same on each platform.
uint32_t Checksum(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (char c : bytes) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

// Little-endian writing of the file's fields.
class Writer {
 public:
  std::string bytes;

  void U8(uint8_t v) { bytes.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v) {
    uint32_t bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }
  void Vec(const engine::Vec3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
  }
  void Rotation(engine::Quat q) {
    q = glm::normalize(q);
    // q and -q are the same rotation; a positive w keeps the stored numbers in one half.
    if (q.w < 0.0f) q = -q;
    for (float c : {q.x, q.y, q.z, q.w})
      I16(static_cast<int16_t>(std::lround(std::clamp(c, -1.0f, 1.0f) * kQuatUnit)));
  }
  void Spin(float degrees) {
    const float wrapped = engine::WrapDegrees(degrees);
    // The mask handles negative angles and the end of the circle: -90 gives -16384, stored as
    // 49152 and read back as 270, and a value rounded up to 65536 becomes 0.
    U16(static_cast<uint16_t>(static_cast<uint32_t>(std::lround(wrapped * kSpinUnit)) & 0xffffu));
  }
  void Steer(float degrees) {
    // Clamping makes an angle of 400 degrees saturate at 327.67; a bare cast to 16 bits could flip
    // its sign.
    const float units = std::clamp(degrees * kSteerUnit, -32767.0f, 32767.0f);
    I16(static_cast<int16_t>(std::lround(units)));
  }
};

// Little-endian reading; the caller has checked that the bytes are there.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  uint8_t U8() { return static_cast<uint8_t>(bytes_[at_++]); }
  uint16_t U16() {
    // The low byte is read in its own statement because C++ does not fix which operand of | is
    // evaluated first.
    const uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
  }
  uint32_t U32() {
    const uint32_t lo = U16();
    return lo | (static_cast<uint32_t>(U16()) << 16);
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() {
    const uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // A position inside the world, or nullopt.
  std::optional<engine::Vec3> Position() {
    // The braces guarantee that x, y and z are read in that order; function arguments in
    // parentheses would not.
    const engine::Vec3 v{F32(), F32(), F32()};
    for (float c : {v.x, v.y, v.z})
      if (!std::isfinite(c) || std::fabs(c) > RideFile::kWorldLimit) return std::nullopt;
    return v;
  }
  // A rotation stored at unit length, or nullopt for numbers that are not one.
  std::optional<engine::Quat> Rotation() {
    const float x = I16() / kQuatUnit, y = I16() / kQuatUnit, z = I16() / kQuatUnit,
                w = I16() / kQuatUnit;
    // The file holds x, y, z, w, but the constructor takes w first.
    const engine::Quat q{w, x, y, z};
    const float length = glm::length(q);
    // Rounding to 16 bits moves the length by far less than 0.01. The check also stops a zero
    // length before the division, which then removes the rounding error.
    if (std::fabs(length - 1.0f) > 0.01f) return std::nullopt;
    return q / length;
  }
  float Spin() { return U16() / kSpinUnit; }
  float Steer() { return I16() / kSteerUnit; }
  size_t at() const { return at_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// A sample comes to 12 + 8 + 8 + 2 + 2 + 2 + 12 + 8 = 54 bytes, and kSampleBytes has to agree with
// that.
void EncodeSample(Writer& w, const RideSample& s) {
  w.Vec(s.bikePosition);
  w.Rotation(s.bikeRotation);
  w.Rotation(s.bodyRotation);
  w.Spin(s.frontSpin);
  w.Spin(s.backSpin);
  w.Steer(s.steer);
  w.Vec(s.riderPosition);
  w.Rotation(s.riderRotation);
}

std::optional<RideSample> DecodeSample(Reader& r) {
  RideSample s;
  const auto bikePosition = r.Position();
  const auto bikeRotation = r.Rotation();
  const auto bodyRotation = r.Rotation();
  s.frontSpin = r.Spin();
  s.backSpin = r.Spin();
  s.steer = r.Steer();
  const auto riderPosition = r.Position();
  const auto riderRotation = r.Rotation();
  if (!bikePosition || !bikeRotation || !bodyRotation || !riderPosition || !riderRotation)
    return std::nullopt;
  s.bikePosition = *bikePosition;
  s.bikeRotation = *bikeRotation;
  s.bodyRotation = *bodyRotation;
  s.riderPosition = *riderPosition;
  s.riderRotation = *riderRotation;
  return s;
}

std::optional<RideRecording> Refuse(std::string* problem, std::string why) {
  if (problem) *problem = std::move(why);
  return std::nullopt;
}

}  // namespace

std::string RideFile::Encode(const RideRecording& recording) {
  Writer w;
  w.bytes.reserve(kHeaderBytes + recording.samples().size() * kSampleBytes + kChecksumBytes);
  for (char c : kMagic) w.U8(static_cast<uint8_t>(c));
  w.U16(kVersion);
  w.U16(kSampleBytes);
  w.I32(recording.level);
  w.I32(recording.bike);
  w.U8(static_cast<uint8_t>((recording.finished ? kFinishedFlag : 0) |
                            (recording.fromCheckpoint ? kFromCheckpointFlag : 0)));
  // Three zero bytes fill the flags out to four and bring the header to 32 bytes, the size
  // kHeaderBytes must state.
  for (int i = 0; i < 3; ++i) w.U8(0);
  w.I32(recording.finishCentiseconds);
  w.U32(kIntervalMicroseconds);
  w.U32(static_cast<uint32_t>(recording.samples().size()));
  for (const RideSample& sample : recording.samples()) EncodeSample(w, sample);
  // The hash is computed before U32 appends anything, so it does not cover itself.
  w.U32(Checksum(w.bytes));
  // A member is not moved automatically on return; without std::move the whole file would be
  // copied.
  return std::move(w.bytes);
}

std::optional<RideRecording> RideFile::Decode(std::string_view bytes, std::string* problem) {
  // This minimum size is what allows the header fields below to be read without further checks.
  if (bytes.size() < kHeaderBytes + kChecksumBytes ||
      !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
    return Refuse(problem, "not a ride file");
  Reader r(bytes.substr(kMagic.size()));
  const uint16_t version = r.U16();
  if (version != kVersion)
    return Refuse(problem, "version " + std::to_string(version) + ", this game reads version " +
                               std::to_string(kVersion));
  if (r.U16() != kSampleBytes) return Refuse(problem, "bad sample size");
  RideRecording recording;
  recording.level = r.I32();
  recording.bike = r.I32();
  const uint8_t flags = r.U8();
  const uint8_t padding = static_cast<uint8_t>(r.U8() | r.U8() | r.U8());
  recording.finishCentiseconds = r.I32();
  const uint32_t interval = r.U32();
  const uint32_t count = r.U32();
  if (recording.level < 0 || recording.bike < 0) return Refuse(problem, "bad level or bike");
  if ((flags & ~(kFinishedFlag | kFromCheckpointFlag)) != 0 || padding != 0)
    return Refuse(problem, "bad flags");
  recording.finished = (flags & kFinishedFlag) != 0;
  recording.fromCheckpoint = (flags & kFromCheckpointFlag) != 0;
  // A finished ride needs a time above 0, while an unfinished one may carry 0.
  if (recording.finishCentiseconds < 0 || (recording.finished && recording.finishCentiseconds == 0))
    return Refuse(problem, "bad finishing time");
  if (interval != kIntervalMicroseconds) return Refuse(problem, "bad sample interval");
  // The limit is checked before the count is used in the size and the loop below.
  if (count > RideRecording::kMaxSamples) return Refuse(problem, "too many samples");
  const size_t expected = kHeaderBytes + count * kSampleBytes + kChecksumBytes;
  // The size must match exactly: two samples take 32 + 108 + 4 = 144 bytes.
  if (bytes.size() != expected)
    return Refuse(problem, (bytes.size() < expected ? "truncated (" : "trailing bytes (") +
                               std::to_string(bytes.size()) + " bytes, expected " +
                               std::to_string(expected) + ")");
  Reader tail(bytes.substr(expected - kChecksumBytes));
  if (tail.U32() != Checksum(bytes.substr(0, expected - kChecksumBytes)))
    return Refuse(problem, "checksum mismatch");
  Reader body(bytes.substr(kHeaderBytes));
  for (uint32_t i = 0; i < count; ++i) {
    const std::optional<RideSample> sample = DecodeSample(body);
    // A matching checksum shows only that the bytes are unchanged, so the values are still checked
    // one by one.
    if (!sample) return Refuse(problem, "sample " + std::to_string(i) + " is out of range");
    recording.Add(*sample);
  }
  return recording;
}

std::optional<RideRecording> RideFile::Load(const std::filesystem::path& path, std::string* problem,
                                            engine::SafeFile::Links links) {
  const std::string name = path.filename().string();
  // Only a regular file is read, and never past the size of a full recording: a folder, a
  // device or a pipe in its place can neither block the game nor pass for data.
  const engine::SafeFile::ReadResult read = engine::SafeFile::Read(path, kMaxFileBytes, links);
  if (!read.ok()) return Refuse(problem, name + " " + read.problem);
  // Decode fills a local string, so the file's name can be put in front of its reason.
  std::string why;
  std::optional<RideRecording> recording = Decode(read.text, &why);
  if (!recording) return Refuse(problem, name + ": " + why);
  return recording;
}
