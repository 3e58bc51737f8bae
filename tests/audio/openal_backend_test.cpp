// The OpenAL back end on its silent loopback device: real mixing, timed by the frames.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

class OpenAlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    auto opened = OpenAlAudioBackend::Open(/*silent=*/true);
    if (!opened) GTEST_SKIP() << "OpenAL offers no loopback device here";
    backend = &static_cast<OpenAlAudioBackend&>(AudioBackend::Install(rt, std::move(opened)));
    rt.AddScene("S", [](Scene&) {});
    rt.LoadSceneNow(0);
    source = rt.activeScene()->CreateObject("speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Tone("beep", 440.0f, 1.0f, 0.5f, 22050));
  }
  Runtime rt;
  OpenAlAudioBackend* backend = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(OpenAlBackendTest, AClipPlaysOutAtItsPitchAndIsHeardUnlessMuted) {
  ASSERT_EQ(AudioBackend::Current(), backend);
  EXPECT_TRUE(backend->silentDevice());
  source->SetPitch(2.0f);
  source->Play();
  rt.RunFrames(20, 0.02);  // 0.4 s: 0.8 s of the clip
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.8f, 0.03f);
  EXPECT_GT(backend->lastMixPeak(), 0.1f);

  source->SetMute(true);
  rt.RunFrames(3, 0.02);  // the mixer ramps gain changes in over a few milliseconds
  EXPECT_LT(backend->lastMixPeak(), 0.01f);
  EXPECT_TRUE(source->isPlaying());

  rt.RunFrames(10, 0.02);  // past 0.5 s of real time
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(OpenAlBackendTest, VolumeScalesTheMixAndStopSilencesIt) {
  source->SetLoop(true);
  source->SetVolume(1.0f);
  source->Play();
  rt.RunFrames(5, 0.02);
  float loud = backend->lastMixPeak();
  source->SetVolume(0.25f);
  rt.RunFrames(5, 0.02);
  EXPECT_NEAR(backend->lastMixPeak(), loud * 0.25f, loud * 0.05f);
  rt.RunFrames(60, 0.02);  // well past the clip's end: looping
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  rt.RunFrames(2, 0.02);
  EXPECT_LT(backend->lastMixPeak(), 0.01f);
}

// Settings are sent only when they change: a change made while playing still reaches the AL
// source, and an AL source handed on to another audio source takes that one's settings, not
// the ones its last owner left on it.
TEST_F(OpenAlBackendTest, ChangesWhilePlayingAreSentAndASpareSourceTakesItsNewOwnersSettings) {
  source->Play();
  rt.RunFrames(5, 0.02);
  source->SetLoop(true);
  rt.RunFrames(60, 0.02);  // 1.3 s: past the 1 s clip's end, so it loops
  EXPECT_TRUE(source->isPlaying());

  source->SetMute(true);
  rt.RunFrames(2, 0.02);
  source->Stop();  // its AL source, muted and looping, goes back to the spares
  auto* next = rt.activeScene()->CreateObject("second speaker")->AddComponent<AudioSource>();
  next->SetClip(AudioClip::Tone("beep", 440.0f, 0.3f, 0.5f, 22050));
  next->Play();
  rt.RunFrames(5, 0.02);
  EXPECT_GT(backend->lastMixPeak(), 0.1f);
  rt.RunFrames(20, 0.02);  // past its 0.3 s: it does not loop as the last owner did
  EXPECT_FALSE(next->isPlaying());
}

// Steps too small to hear are held back until they add up: a volume eased down a little every
// frame, as the bike's engine sounds are, reaches the mix.
TEST_F(OpenAlBackendTest, AVolumeEasedInInaudibleStepsArrivesAsTheyAddUp) {
  source->SetLoop(true);
  source->SetVolume(1.0f);
  source->Play();
  rt.RunFrames(5, 0.02);
  const float loud = backend->lastMixPeak();
  for (int i = 0; i < 1000; ++i) {  // 1.0 to 0.5, a two-thousandth a frame
    source->SetVolume(1.0f - 0.0005f * static_cast<float>(i + 1));
    rt.RunFrames(1, 0.02);
  }
  EXPECT_NEAR(backend->lastMixPeak(), loud * 0.5f, loud * 0.03f);
}

// A muted group silences its sources in the real mix without stopping them, leaves the other
// group's alone, and unmuted lets them be heard where they have got to; a source's own mute
// still holds under an unmuted group.
TEST_F(OpenAlBackendTest, AMutedGroupSilencesItsSourcesAndUnmutedTheyPlayOnWhereTheyWere) {
  source->SetLoop(true);
  source->Play();
  rt.RunFrames(5, 0.02);
  const float loud = backend->lastMixPeak();
  ASSERT_GT(loud, 0.1f);

  backend->SetGroupMuted(AudioGroup::Music, true);
  rt.RunFrames(3, 0.02);
  EXPECT_GT(backend->lastMixPeak(), loud * 0.9f) << "an effect is not music";

  backend->SetGroupMuted(AudioGroup::Effects, true);
  rt.RunFrames(3, 0.02);
  EXPECT_LT(backend->lastMixPeak(), 0.01f);
  EXPECT_TRUE(source->isPlaying());
  const float mutedAt = source->time();

  rt.RunFrames(5, 0.02);
  backend->SetGroupMuted(AudioGroup::Effects, false);
  rt.RunFrames(3, 0.02);
  EXPECT_GT(backend->lastMixPeak(), loud * 0.9f);
  EXPECT_GT(source->time(), mutedAt + 0.1f) << "played on under the mute, not restarted";

  source->SetMute(true);
  rt.RunFrames(3, 0.02);
  EXPECT_LT(backend->lastMixPeak(), 0.01f);

  // Routed to the music group, the Music mute is the one that reaches it.
  source->SetMute(false);
  source->SetGroup(AudioGroup::Music);
  rt.RunFrames(3, 0.02);
  EXPECT_LT(backend->lastMixPeak(), 0.01f);
}

}  // namespace
