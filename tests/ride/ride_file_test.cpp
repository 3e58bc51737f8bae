// The ride file and what it stores: a ride survives a save and a load, every damaged or
// foreign file is refused with its reason, poses between samples are blended smoothly, and
// rides are kept only where the preferences are.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "game/ride/ride_file.h"
#include "game/ride/ride_recording.h"
#include "game/ride/ride_store.h"

namespace {

using engine::Quat;
using engine::Vec3;

// Pins down the ride format and the classes around it with made-up data. `SampleAt` turns an index
// into a fixed pose and `Ride` strings such poses together, so the expected values can be rebuilt
// without a stored file. The format tests pass that ride through `RideFile::Encode`, then decode
// the bytes as they are or after `Patched` has altered one field. Later tests go through real
// files in the temporary folder. The store test also changes the process-wide data folder, which
// has to be cleared again before it ends.
RideSample SampleAt(int i) {
  RideSample s;
  const float t = static_cast<float>(i);
  s.bikePosition = {0.1f * t, 1.0f + 0.01f * t, 2.0f * t};
  s.bikeRotation = engine::QuatFromEuler({3.0f * t, 10.0f * t, -2.0f * t});
  s.bodyRotation = engine::QuatFromEuler({-5.0f, 0.0f, 0.5f * t});
  s.frontSpin = 37.0f * t;
  s.backSpin = 359.0f - t;
  s.steer = -12.5f + t;
  s.riderPosition = s.bikePosition + Vec3(0.0f, 0.35f, -0.25f);
  s.riderRotation = engine::QuatFromEuler({0.0f, 200.0f, 4.0f * t});
  return s;
}

// Level, bike and time differ from zero, so a field lost on the way shows up. The level also picks
// the file: the store test looks for this ride under level 8.
RideRecording Ride(int samples) {
  RideRecording ride;
  ride.level = 8;
  ride.bike = 3;
  ride.finished = true;
  ride.finishCentiseconds = 2345;
  for (int i = 0; i < samples; ++i) ride.Add(SampleAt(i));
  return ride;
}

// The angle between two rotations, in degrees (to about 0.05 degrees: float acos near 1).
float Apart(const Quat& a, const Quat& b) {
  // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 90 degrees.
  // `fabs` is needed because q and -q are the same rotation, and `min` because rounding can push
  // the dot just above 1, where `acos` returns NaN.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

float SpinApart(float a, float b) {
  // Spins are compared around the circle: 350 and 10 differ by 340, and the shorter way round is
  // 20.
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

TEST(RideFileTest, ARideSurvivesASaveAndALoadWithinTheStoredPrecision) {
  const RideRecording ride = Ride(40);
  const std::string bytes = RideFile::Encode(ride);
  // The last 4 bytes are the checksum, which follows the samples.
  EXPECT_EQ(bytes.size(), RideFile::kHeaderBytes + 40 * RideFile::kSampleBytes + 4);
  std::string problem;
  const std::optional<RideRecording> back = RideFile::Decode(bytes, &problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(back->level, 8);
  EXPECT_EQ(back->bike, 3);
  EXPECT_TRUE(back->finished);
  EXPECT_FALSE(back->fromCheckpoint);
  EXPECT_EQ(back->finishCentiseconds, 2345);
  ASSERT_EQ(back->samples().size(), 40u);
  for (size_t i = 0; i < 40; ++i) {
    const RideSample& a = ride.samples()[i];
    const RideSample& b = back->samples()[i];
    // Positions must come back bit for bit; rotations, spins and steering are stored more coarsely
    // and get a tolerance.
    EXPECT_EQ(a.bikePosition, b.bikePosition);
    EXPECT_EQ(a.riderPosition, b.riderPosition);
    EXPECT_LT(Apart(a.bikeRotation, b.bikeRotation), 0.1f);
    EXPECT_LT(Apart(a.bodyRotation, b.bodyRotation), 0.1f);
    EXPECT_LT(Apart(a.riderRotation, b.riderRotation), 0.1f);
    // By sample 39 the front wheel has reached 1443 degrees, which counts as equal to 3 here, so a
    // file may drop whole turns.
    EXPECT_LT(SpinApart(a.frontSpin, b.frontSpin), 0.01f);
    EXPECT_LT(SpinApart(a.backSpin, b.backSpin), 0.01f);
    EXPECT_NEAR(a.steer, b.steer, 0.005f);
  }
}

// Sets a little-endian u32 at `at` and seals the file again with a fresh checksum, so that a
// case reaches the check it is about rather than failing on the checksum.
std::string Patched(std::string bytes, size_t at, uint32_t value, bool reseal = true) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
  if (!reseal) return bytes;
  // This is 32-bit FNV-1a and has to match the sum the decoder computes. The unsigned product
  // wraps on purpose, and the cast to `uint8_t` keeps bytes above 0x7f from being sign-extended.
  uint32_t hash = 2166136261u;
  // The sum leaves out its own four bytes at the end. Writing `i + 4 < size` rather than `i < size
  // - 4` avoids unsigned wrap-around on short input.
  for (size_t i = 0; i + 4 < bytes.size(); ++i) {
    hash ^= static_cast<uint8_t>(bytes[i]);
    hash *= 16777619u;
  }
  return Patched(std::move(bytes), bytes.size() - 4, hash, false);
}

uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

TEST(RideFileTest, RefusesDamagedAndForeignFilesWithTheirReason) {
  const std::string good = RideFile::Encode(Ride(3));
  const size_t firstSample = RideFile::kHeaderBytes;
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // The patched offsets follow the header: version in the low half of the word at 4 with the
  // sample size in its high half, level at 8, flags at 16, finishing time at 20, interval at 24,
  // count at 28. The cut and the lengthened file are not resealed, so a wrong length has to be
  // reported ahead of a wrong checksum. A count of 4 over three samples is merely truncated, while
  // 0xffffffff must be refused as too many.
  const Case cases[] = {
      {"empty", "", "not a ride file"},
      {"foreign", std::string("{\"int\": {}}") + std::string(40, ' '), "not a ride file"},
      {"next version", Patched(good, 4, 2 | (RideFile::kSampleBytes << 16)), "version 2"},
      {"truncated", good.substr(0, good.size() - 10), "truncated"},
      {"trailing bytes", good + "x", "trailing bytes"},
      {"one byte changed", Patched(good, firstSample, 7, false), "checksum"},
      {"unknown flag", Patched(good, 16, 0x4), "bad flags"},
      {"negative level", Patched(good, 8, 0xffffffffu), "bad level"},
      {"finished without a time", Patched(good, 20, 0), "finishing time"},
      {"other interval", Patched(good, 24, 10000), "interval"},
      {"endless count", Patched(good, 28, 0xffffffffu), "too many samples"},
      {"count beyond the data", Patched(good, 28, 4), "truncated"},
      {"position not a number", Patched(good, firstSample, FloatBits(NAN)), "sample 0"},
      {"position off the world", Patched(good, firstSample + 4, FloatBits(1e9f)), "sample 0"},
      {"rotation of no length", Patched(good, firstSample + 16, 0), "sample 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared inside the loop so that a reason left by the previous case cannot satisfy this one.
    std::string problem;
    EXPECT_FALSE(RideFile::Decode(c.bytes, &problem));
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
  }
}

TEST(RideFileTest, LoadsOnlyRegularFilesAndNamesTheFileInItsRefusal) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ride_file_test";
  // A failed ASSERT leaves the test before its last line, so an earlier run may have left files
  // behind.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder.ride");
  {
    // Each stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before `Load` reads them.
    std::ofstream(dir / "good.ride", std::ios::binary) << RideFile::Encode(Ride(5));
    std::ofstream(dir / "short.ride", std::ios::binary) << RideFile::Encode(Ride(5)).substr(0, 50);
  }
  std::string problem;
  ASSERT_TRUE(RideFile::Load(dir / "good.ride", &problem)) << problem;
  EXPECT_FALSE(RideFile::Load(dir / "short.ride", &problem));
  // `rfind` with position 0 tests for a prefix: the message has to start with the file's name.
  EXPECT_EQ(problem.rfind("short.ride: truncated", 0), 0u) << problem;
  EXPECT_FALSE(RideFile::Load(dir / "folder.ride", &problem));
  EXPECT_EQ(problem.rfind("folder.ride ", 0), 0u) << problem;
  EXPECT_FALSE(RideFile::Load(dir / "missing.ride", &problem));
  std::filesystem::remove_all(dir);
}

TEST(RideRecordingTest, PosesBetweenSamplesAreBlendedAndTheEndsHold) {
  RideRecording ride;
  RideSample a, b;
  b.bikePosition = {0.0f, 0.0f, 1.0f};
  b.bikeRotation = engine::QuatFromEuler({0.0f, 90.0f, 0.0f});
  a.frontSpin = 350.0f;
  b.frontSpin = 10.0f;  // the wheel turned 20 degrees forward, over the top
  ride.Add(a);
  ride.Add(b);
  // Two samples span one interval, so the duration is the count less one, times the interval.
  EXPECT_FLOAT_EQ(ride.duration(), RideRecording::kSampleInterval);
  const RideSample half = ride.PoseAt(RideRecording::kSampleInterval * 0.5f);
  EXPECT_FLOAT_EQ(half.bikePosition.z, 0.5f);
  EXPECT_NEAR(engine::EulerFromQuat(half.bikeRotation).y, 45.0f, 0.01f);
  // The blend takes the short way, 350 to 360 to 10, and is at the top halfway; a plain average
  // would give 180. `SpinApart` accepts either 0 or 360.
  EXPECT_NEAR(SpinApart(half.frontSpin, 0.0f), 0.0f, 0.001f);
  // Times outside the ride hold the nearest end, and an empty recording gives a default pose.
  EXPECT_EQ(ride.PoseAt(-1.0f).bikePosition, a.bikePosition);
  EXPECT_EQ(ride.PoseAt(99.0f).bikePosition, b.bikePosition);
  EXPECT_EQ(RideRecording().PoseAt(1.0f).bikePosition, Vec3(0.0f));
}

TEST(RideRecordingTest, StopsGrowingWhenFull) {
  RideRecording ride;
  for (size_t i = 0; i < RideRecording::kMaxSamples; ++i) ASSERT_TRUE(ride.Add(RideSample{}));
  EXPECT_FALSE(ride.Add(RideSample{}));
  EXPECT_EQ(ride.samples().size(), RideRecording::kMaxSamples);
}

}  // namespace

namespace {

TEST(RideStoreTest, KeepsRidesOnlyWhereThePreferencesAreSaved) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ride_store_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Paths::SetDataDir(dir);
  {
    // The first copy of the game holds the folder; this one plays without saving.
    auto first = engine::Preferences::OpenFile(dir / "preferences.json");
    engine::Runtime second(engine::Preferences::OpenFile(dir / "preferences.json"));
    ASSERT_FALSE(engine::Prefs().notSaving().empty());
    EXPECT_FALSE(RideStore::SaveGhost(Ride(5)));
    EXPECT_FALSE(std::filesystem::exists(RideStore::GhostPath(8)));
  }
  {
    // Both earlier holders are gone by now, so the same call on the same folder succeeds.
    engine::Runtime only(engine::Preferences::OpenFile(dir / "preferences.json"));
    EXPECT_TRUE(RideStore::SaveGhost(Ride(5)));
    EXPECT_TRUE(RideStore::LoadGhost(8));
  }
  engine::Paths::SetDataDir({});
  // Without a data folder there is nowhere to keep a ride, and the save reports failure.
  EXPECT_FALSE(RideStore::SaveGhost(Ride(5)));
  std::filesystem::remove_all(dir);
}

}  // namespace
