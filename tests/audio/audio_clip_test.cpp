// WAV reading (good files of every sample kind, broken files with their messages), the shipped
// sounds, and the sound generators.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/paths.h"

using namespace engine;

namespace {

using Bytes = std::vector<uint8_t>;

// Builds small WAV files byte by byte in memory and checks what the clip reader makes of them,
// then loads the shipped sounds and tests the generated ones. The helpers nest: numbers and tags
// go into chunks, and Riff wraps the chunks into a whole file. Numbers are written lowest byte
// first, as the format requires. Good files are compared sample by sample after conversion to 16
// bits, and broken ones must give no clip and an error that names the file and the fault.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// Writes the low half first, so 0x12345678 becomes 78 56 34 12.
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Copies exactly four characters without the terminator, so shorter tags need padding, as in "fmt
// " with its space.
void PutTag(Bytes& b, const char* tag) {
  b.insert(b.end(), tag, tag + 4);
}
// The size field holds the body's real length unless declaredSize gives another, which lets a test
// claim more bytes than there are.
Bytes Chunk(const char* tag, const Bytes& body, uint32_t declaredSize = UINT32_MAX) {
  Bytes b;
  PutTag(b, tag);
  Put32(b, declaredSize == UINT32_MAX ? static_cast<uint32_t>(body.size()) : declaredSize);
  b.insert(b.end(), body.begin(), body.end());
  // The padding byte is not counted in the size field: a body of 3 bytes declares 3 but takes up
  // 12 with its 8-byte header.
  if (body.size() % 2) b.push_back(0);
  return b;
}
Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes b;
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  // Bytes per second, then bytes per frame. 22050 Hz stereo at 16 bits gives 88200 and 4.
  Put32(b, rate * channels * bits / 8);
  Put16(b, static_cast<uint16_t>(channels * bits / 8));
  Put16(b, bits);
  return Chunk("fmt ", b);
}
Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  PutTag(body, "WAVE");
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  PutTag(b, "RIFF");
  // The size counts the WAVE tag and the chunks, but not the eight bytes of the RIFF header
  // itself.
  Put32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

struct GoodCase {
  const char* what;
  Bytes file;
  int channels;
  int rate;
  std::vector<int16_t> samples;
};

TEST(WavTest, ReadsEverySampleKindAsPcm16) {
  Bytes float32;
  for (float v : {0.5f, -1.0f, 2.0f}) {  // out of range is clipped
    uint32_t bits;
    // Copies the float's bit pattern unchanged, so that Put32 can write it like an integer.
    std::memcpy(&bits, &v, 4);
    Put32(float32, bits);
  }
  Bytes odd{1, 2, 3};  // an odd-sized chunk is padded to an even length
  // 8-bit samples are unsigned around 0x80, so 0x80 becomes 0, 0xFF becomes 127 * 256 and 0x00
  // becomes -32768. 24-bit samples keep their top two bytes, 0x123400 giving 0x1234. Floats scale
  // by 32767, so 0.5 rounds to 16384. The last case declares 400 bytes of data but holds four, and
  // the two samples that are there are still read.
  const GoodCase cases[] = {
      {"8-bit",
       Riff({Fmt(1, 1, 8000, 8), Chunk("data", {0x80, 0xFF, 0x00})}),
       1,
       8000,
       {0, 127 << 8, -32768}},
      {"16-bit stereo",
       Riff({Fmt(1, 2, 22050, 16), Chunk("data", {0x01, 0x00, 0xFF, 0xFF})}),
       2,
       22050,
       {1, -1}},
      {"24-bit",
       Riff({Fmt(1, 1, 48000, 24), Chunk("data", {0x00, 0x34, 0x12})}),
       1,
       48000,
       {0x1234}},
      {"32-bit float",
       Riff({Fmt(3, 1, 44100, 32), Chunk("data", float32)}),
       1,
       44100,
       {16384, -32767, 32767}},
      {"odd chunk first",
       Riff({Chunk("LIST", odd), Fmt(1, 1, 8000, 16), Chunk("data", {5, 0})}),
       1,
       8000,
       {5}},
      {"data cut short",
       Riff({Fmt(1, 1, 8000, 16), Chunk("data", {7, 0, 8, 0}, 400)}),
       1,
       8000,
       {7, 8}},
  };
  for (const GoodCase& c : cases) {
    std::string error;
    AudioClipPtr clip = AudioClip::FromWavBytes(c.file, "clip", "test.wav", &error);
    ASSERT_NE(clip, nullptr) << c.what << ": " << error;
    EXPECT_EQ(clip->channels(), c.channels) << c.what;
    EXPECT_EQ(clip->frequency(), c.rate) << c.what;
    // Stereo samples are interleaved, so {1, -1} is a single frame with one value for each
    // channel.
    EXPECT_EQ(clip->samples(), c.samples) << c.what;
  }
}

TEST(WavTest, BrokenFilesAreRefusedWithTheFileAndTheFaultNamed) {
  Bytes noData = Riff({Fmt(1, 1, 8000, 16)});
  // Unlike a short data chunk, another chunk that claims too much is an error. It starts at byte
  // 36: 12 bytes of RIFF header and WAVE tag, then 24 of format chunk.
  Bytes overrun = Riff({Fmt(1, 1, 8000, 16), Chunk("LIST", {1, 2}, 5000), Chunk("data", {})});
  const std::pair<Bytes, const char*> cases[] = {
      {{'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
      {Riff({Fmt(2, 1, 8000, 4), Chunk("data", {0, 0})}), "format 2 is not PCM or float"},
      {Riff({Fmt(1, 3, 8000, 16), Chunk("data", {0, 0})}), "3 channels"},
      {Riff({Fmt(1, 1, 8000, 12), Chunk("data", {0, 0})}), "12 bits per sample"},
      {Riff({Fmt(1, 1, 0, 16), Chunk("data", {0, 0})}), "sample rate 0"},
      {Riff({Chunk("data", {0, 0}), Fmt(1, 1, 8000, 16)}), "'data' chunk comes before"},
      {Riff({Chunk("fmt ", {1, 0, 1, 0})}), "'fmt ' chunk is 4 bytes"},
      {noData, "has no 'data' chunk"},
      {overrun, "'LIST' chunk at byte 36 runs past the end of the file"},
  };
  for (const auto& [file, message] : cases) {
    std::string error;
    EXPECT_EQ(AudioClip::FromWavBytes(file, "clip", "sounds/bad.wav", &error), nullptr) << message;
    // Position 0 means that the message begins with the path passed in, ahead of the fault.
    EXPECT_EQ(error.rfind("sounds/bad.wav: ", 0), 0u) << error;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(AudioClip::LoadWav("/nonexistent/x.wav", &error), nullptr);
  EXPECT_EQ(error, "/nonexistent/x.wav is missing");
  // A FIFO named like a sound is refused before anything waits on it.
  const std::string fifo = "/tmp/ramprider-wav-fifo-" + std::to_string(::getpid()) + ".wav";
  // The process id in the name keeps two runs at the same time apart, since mkfifo fails when the
  // path exists. Nothing ever writes to this FIFO, so a plain open for reading would block until
  // the alarm ends the process.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ::alarm(60);
  EXPECT_EQ(AudioClip::LoadWav(fifo, &error), nullptr);
  ::alarm(0);
  ::unlink(fifo.c_str());
  EXPECT_EQ(error, fifo + " is a FIFO, not a regular file");
}

TEST(WavTest, EveryShippedSoundLoads) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Paths::ContentDir() / "sounds")) {
    if (entry.path().extension() != ".wav") continue;
    std::string error;
    AudioClipPtr clip = AudioClip::LoadWav(entry.path(), &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_GT(clip->length(), 0.0f) << entry.path();
    EXPECT_EQ(clip->name(), entry.path().stem().string());
    ++count;
  }
  // Without this an empty folder would pass, as the loop would have checked nothing.
  EXPECT_GT(count, 0) << "no sounds found in " << Paths::ContentDir();
}

TEST(GeneratorTest, ClipsHaveTheAskedLengthAndStayInRange) {
  const AudioClipPtr clips[] = {AudioClip::Tone("beep", 880.0f, 0.25f),
                                AudioClip::NoiseBurst("crash", 0.25f),
                                AudioClip::EngineLoop("idle", 55.0f, 0.25f)};
  for (const AudioClipPtr& clip : clips) {
    // A quarter of a second at 44100 frames per second is 11025.
    EXPECT_EQ(clip->frames(), 11025) << clip->name();
    EXPECT_EQ(clip->frequency(), 44100);
    int peak = 0;
    // Widened to int before taking the size, since 32768 does not fit in 16 bits.
    for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << clip->name() << " is all but silent";
  }
  // A negative length gives an empty clip, not a null one.
  EXPECT_EQ(AudioClip::Tone("none", 440.0f, -1.0f)->frames(), 0);
  // The noise depends on the seed and not on the name, so equal seeds give equal samples. The
  // samples are compared because the two clips are separate objects.
  EXPECT_EQ(AudioClip::NoiseBurst("a", 0.1f, 0.8f, 7)->samples(),
            AudioClip::NoiseBurst("b", 0.1f, 0.8f, 7)->samples());
}

// Scene loads ask for the same generated sounds again and again: those are made once.
TEST(GeneratorTest, TheSameArgumentsGiveBackTheSameClipAndAnyDifferenceAnother) {
  // The checks below compare pointers, so equal means the very same object and not just equal
  // sound.
  const AudioClipPtr noise = AudioClip::NoiseBurst("skid", 0.2f, 0.5f, 11);
  EXPECT_EQ(AudioClip::NoiseBurst("skid", 0.2f, 0.5f, 11), noise);
  // The noise clips each differ from the first in one argument: name, seed, third value or last
  // value. The tone shares the name and numbers but comes from another generator, so the generator
  // has to count as part of the key.
  const AudioClipPtr others[] = {
      AudioClip::NoiseBurst("roll", 0.2f, 0.5f, 11), AudioClip::NoiseBurst("skid", 0.2f, 0.5f, 12),
      AudioClip::NoiseBurst("skid", 0.2f, 0.4f, 11),
      AudioClip::NoiseBurst("skid", 0.2f, 0.5f, 11, 22050), AudioClip::Tone("skid", 0.2f, 0.5f)};
  for (const AudioClipPtr& other : others) EXPECT_NE(other, noise) << other->name();
  // Seeds that a float cannot tell apart still make different sounds.
  EXPECT_NE(AudioClip::NoiseBurst("n", 0.05f, 0.5f, 16777216u)->samples(),
            AudioClip::NoiseBurst("n", 0.05f, 0.5f, 16777217u)->samples());
  const AudioClipPtr loop = AudioClip::EngineLoop("idle", 30.0f);
  EXPECT_EQ(AudioClip::EngineLoop("idle", 30.0f), loop);
  EXPECT_NE(AudioClip::EngineLoop("idle", 30.5f), loop);
  EXPECT_EQ(AudioClip::Tone("beep", 880.0f, 0.1f), AudioClip::Tone("beep", 880.0f, 0.1f));
}

TEST(GeneratorTest, AToneFadesInAndOutAndTheEngineLoopJoinsSmoothly) {
  AudioClipPtr tone = AudioClip::Tone("beep", 1000.0f, 0.1f);
  // Starting at zero and ending close to it avoids a click at either end.
  EXPECT_EQ(tone->samples().front(), 0);
  EXPECT_LE(std::abs(tone->samples().back()), 10);

  // 47.3 Hz over half a second is 23.65 cycles, not a whole number, so the ends do not meet unless
  // the generator makes them.
  AudioClipPtr loop = AudioClip::EngineLoop("idle", 47.3f, 0.5f);
  const auto& s = loop->samples();
  // The jump from the last sample back to the first is no bigger than a step inside the clip.
  int largestStep = 0;
  for (size_t i = 1; i < s.size(); ++i)
    largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

}  // namespace
