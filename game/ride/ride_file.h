// RideFile: the small binary file a ghost or a replay is kept in, and its loader.
//
// Version 1, all numbers little-endian:
//   header (32 bytes): "RRID", version u16 (1), bytes per sample u16 (54), level i32, bike i32,
//     flags u8 (bit 0 finished, bit 1 started from a checkpoint; the others 0), three zero
//     bytes, finishing time i32 (hundredths of a second), sample interval u32 (microseconds,
//     20000), sample count u32 (at most RideRecording::kMaxSamples);
//   samples (54 bytes each): bike position 3 x f32, bike rotation 4 x i16 (quaternion x, y, z,
//     w in 1/32767), frame rotation 4 x i16, front and back wheel spin 2 x u16 (1/65536 of a
//     turn), steer i16 (hundredths of a degree), rider position 3 x f32, rider rotation 4 x i16;
//   checksum u32: FNV-1a of every byte before it.
// That is 2.7 kB a second of ride, about 162 kB a minute.
//
// The file comes from the disk and may be anything: `Decode` checks every field (size,
// version, counts, flags, finite positions within the world, rotations of unit length, the
// checksum) and says what is wrong instead of trusting it; it never throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/safe_file.h"
#include "game/ride/ride_recording.h"

class RideFile {
 public:
  static constexpr uint16_t kVersion = 1;
  static constexpr size_t kHeaderBytes = 32;
  static constexpr size_t kSampleBytes = 54;
  static constexpr size_t kChecksumBytes = 4;
  static constexpr size_t kMaxFileBytes =
      kHeaderBytes + RideRecording::kMaxSamples * kSampleBytes + kChecksumBytes;
  // Positions further than this from the origin are not part of any level.
  static constexpr float kWorldLimit = 100000.0f;

  static std::string Encode(const RideRecording& recording);
  // The recording in `bytes`, or nullopt with the reason in `problem` (which may be null).
  static std::optional<RideRecording> Decode(std::string_view bytes, std::string* problem);

  // Reads and decodes `path`; only a regular file no larger than a full recording is read
  // (with Links::NoFollow, a symbolic link is refused too). The reason for a refusal starts
  // with the file's name.
  static std::optional<RideRecording> Load(
      const std::filesystem::path& path, std::string* problem,
      engine::SafeFile::Links links = engine::SafeFile::Links::Follow);
};
