// Audio sources on the silent back end that a plain Runtime gets: settings, play-out timing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Drives AudioSource through the back end a Runtime has when nothing else is installed, so no
// sound device is needed. The fixture builds a Runtime, a scene with one source and a one-second
// clip, but leaves the clip unattached, so a test calls SetClip before it expects Play to work.
// Tests change the source, advance the clock with RunFrames or Frame, then read the result from
// the source or from the back end's own lists. Play positions follow from frame count, frame
// length and pitch.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is reached through static calls and one test sets its scale to zero, so each test
    // starts from a reset one.
    Time::Reset();
    rt.AddScene("S", [](Scene&) {});
    rt.LoadSceneNow(0);
    source = rt.activeScene()->CreateObject("speaker")->AddComponent<AudioSource>();
    // 1 s at 1000 Hz keeps the arithmetic readable.
    oneSecond = std::make_shared<AudioClip>("beep", 1, 1000, std::vector<int16_t>(1000, 100));
  }
  Runtime rt;
  // Borrowed: the object in the scene owns the component, and the pointer dangles once that object
  // is destroyed.
  AudioSource* source = nullptr;
  AudioClipPtr oneSecond;
};

TEST_F(AudioSourceTest, VolumeIsLimitedAndPitchNeverGoesNegative) {
  // NaN has a row of its own because comparisons with it are false, so a plain range check can let
  // it through; it has to end as silence.
  const std::pair<float, float> volumes[] = {
      {0.5f, 0.5f}, {-0.3f, 0.0f}, {1.7f, 1.0f},
      {0.0f, 0.0f}, {1.0f, 1.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (auto [given, kept] : volumes) {
    source->SetVolume(given);
    EXPECT_EQ(source->volume(), kept) << "volume " << given;
  }
  // Pitch has a floor of 0 but, unlike volume, is not capped at 1.
  source->SetPitch(3.5f);
  EXPECT_EQ(source->pitch(), 3.5f);
  source->SetPitch(-1.0f);
  EXPECT_EQ(source->pitch(), 0.0f);
}

TEST_F(AudioSourceTest, APlainRuntimeHearsThroughTheSilentBackEnd) {
  AudioBackend* backend = AudioBackend::Current();
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->name(), "silent");
  EXPECT_EQ(rt.GetSystem<AudioBackend>(), backend);
}

TEST_F(AudioSourceTest, ANonLoopingClipPlaysOutAtItsPitch) {
  source->SetClip(oneSecond);
  source->SetPitch(2.0f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  rt.RunFrames(24, 0.02);  // 0.48 s of real time, 0.96 s of clip
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.96f, 1e-3f);
  // 26 frames at double pitch make 1.04 s of clip. A single extra frame would land on exactly 1.00
  // s, where rounding could decide the result.
  rt.RunFrames(2, 0.02);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeAndLoopsWrap) {
  source->SetClip(oneSecond);
  source->SetLoop(true);
  source->Play();
  // With scaled time stopped, only real frame time can move the clip: 1.5 s wraps once round the 1
  // s clip to 0.5 s.
  Time::SetTimeScale(0.0f);
  rt.RunFrames(75, 0.02);  // 1.5 s
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndPlayRestartsFromTheBeginning) {
  source->SetClip(oneSecond);
  source->Play();
  rt.RunFrames(10, 0.02);
  source->SetMute(true);
  // Muted frames count towards the position: 20 frames of 0.02 s give the 0.4 s expected below.
  rt.RunFrames(10, 0.02);
  EXPECT_TRUE(source->isPlaying());
  source->SetMute(false);
  EXPECT_NEAR(source->time(), 0.4f, 1e-3f);  // heard again where it has got to
  source->Play();
  EXPECT_EQ(source->time(), 0.0f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SourcesThatCannotPlayDoNot) {
  source->Play();  // no clip
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(oneSecond);
  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  source->Play();
  source->gameObject()->SetActive(false);  // deactivating stops it
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ANewClipStopsThePlayingOneAndTheSameClipDoesNot) {
  source->SetClip(oneSecond);
  source->Play();
  source->SetClip(oneSecond);
  EXPECT_TRUE(source->isPlaying());
  // Swapping in a different clip does not carry playback over to it; the source stays stopped
  // until the next Play.
  source->SetClip(std::make_shared<AudioClip>("other", 1, 1000, std::vector<int16_t>(10)));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWheneverTheSourceIsEnabled) {
  GameObject* engine = rt.activeScene()->CreateObject("engine");
  // The object is off during setup, so flag, loop and clip are all in place when activation
  // enables the source.
  engine->SetActive(false);
  auto* loop = engine->AddComponent<AudioSource>();
  loop->playOnAwake = true;
  loop->SetLoop(true);
  loop->SetClip(oneSecond);
  EXPECT_FALSE(loop->isPlaying());
  engine->SetActive(true);
  EXPECT_TRUE(loop->isPlaying());
  rt.RunFrames(5, 0.02);
  // Off and on with no frame between still restarts the clip at 0 instead of resuming at 0.1 s.
  engine->SetActive(false);
  engine->SetActive(true);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_EQ(loop->time(), 0.0f);
}

TEST_F(AudioSourceTest, DestroyedSourcesLeaveTheMixer) {
  source->SetClip(oneSecond);
  source->Play();
  auto* silent = dynamic_cast<SilentAudioBackend*>(AudioBackend::Current());
  ASSERT_NE(silent, nullptr);
  EXPECT_EQ(silent->voiceCount(), 1);
  Destroy(source->gameObject());
  rt.Frame(0.02);
  EXPECT_EQ(silent->voiceCount(), 0);
}

// The heard list counts what a player would hear: a clip is heard each time it comes to be
// mixed above a whisper while playing, however it got there, and not while it or its group is
// muted or faded out.
TEST_F(AudioSourceTest, TheSilentMixerListsAClipEachTimeItBecomesAudible) {
  auto* silent = dynamic_cast<SilentAudioBackend*>(AudioBackend::Current());
  ASSERT_NE(silent, nullptr);
  source->SetClip(oneSecond);
  source->SetLoop(true);
  struct Step {
    const char* what;
    std::function<void()> change;
    size_t heard;  // entries in the list after the change and a frame
  };
  // Steps build on each other and the count is a running total, so their order matters. For
  // example, unmuting the group raises 1 to 2, and a fade to 0.0005 adds nothing until the volume
  // returns and makes 3.
  const Step steps[] = {
      {"started muted", [&] { source->SetMute(true), source->Play(); }, 0},
      {"unmuted", [&] { source->SetMute(false); }, 1},
      {"its group muted", [&] { silent->SetGroupMuted(AudioGroup::Effects, true); }, 1},
      {"another group unmuted", [&] { silent->SetGroupMuted(AudioGroup::Music, false); }, 1},
      {"its group unmuted", [&] { silent->SetGroupMuted(AudioGroup::Effects, false); }, 2},
      {"faded out", [&] { source->SetVolume(0.0005f); }, 2},
      {"faded in", [&] { source->SetVolume(0.5f); }, 3},
      {"restarted while heard", [&] { source->Play(); }, 4},
      {"moved to the muted music group",
       [&] { silent->SetGroupMuted(AudioGroup::Music, true), source->SetGroup(AudioGroup::Music); },
       4},
  };
  for (const Step& step : steps) {
    step.change();
    rt.Frame(0.02);
    EXPECT_EQ(silent->heard().size(), step.heard) << step.what;
    EXPECT_TRUE(source->isPlaying()) << step.what;
  }
  EXPECT_EQ(silent->heardTotal(), 4u);
  // Starts are counted apart from audibility: Play was called twice, once while muted, yet the
  // clip became audible four times.
  EXPECT_EQ(silent->started().size(), 2u);
}

}  // namespace
