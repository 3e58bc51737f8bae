// The gameplay sound manager: the music and sound tables, delayed plays on game time and the
// per-frame mute rules of the Music and Sound settings.
#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/audio/sound_manager.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

engine::AudioClipPtr Clip(const std::string& name, float seconds) {
  return engine::AudioClip::Tone(name, 330.0f, seconds, 0.5f, 8000);
}

struct SoundManagerTest : ::testing::Test {
  void SetUp() override {
    ResetProcessState();
    // The builder runs when Start loads the scene, not here, and reads the clip members at that
    // moment. A test can therefore change hits or voices before Start, and the manager gets the
    // changed lists.
    rt.AddScene("GamePlay", [this](engine::Scene& scene) {
      engine::GameObject* o = scene.CreateObject("Sound");
      music = scene.CreateObject("Music", o->transform())->AddComponent<engine::AudioSource>();
      effects = scene.CreateObject("Effects", o->transform())->AddComponent<engine::AudioSource>();
      voice = scene.CreateObject("Voice", o->transform())->AddComponent<engine::AudioSource>();
      bicycle = scene.CreateObject("Bicycle", o->transform())->AddComponent<engine::AudioSource>();
      manager = o->AddComponent<SoundManager>();
      manager->MusicAudioSource = music;
      manager->SoundAudioSource = effects;
      manager->VoiceOverAudioSource = voice;
      manager->biCycleAudioSource = bicycle;
      manager->menuMusic = menu;
      manager->gamePlayMusic = level;
      manager->levelFailMusic = fail;
      manager->levelSuccessMusic = success;
      manager->buttonClickSound = click;
      manager->gotHitSounds = hits;
      manager->voiceOverSounds = voices;
    });
  }
  void TearDown() override {
    rt.Shutdown();
    ResetProcessState();
  }
  void Start() {
    ASSERT_TRUE(rt.LoadSceneNow(0));
    rt.Frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest whole frame, where a bare cast would drop a frame from a
  // quotient just under a whole number: 0.2 s gives 12 frames and 1.2 s gives 72.
  void Seconds(double s) { rt.RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }

  engine::AudioClipPtr menu = Clip("menu", 5), level = Clip("level", 5), fail = Clip("fail", 2),
                       success = Clip("success", 2), click = Clip("click", 0.2f);
  std::vector<engine::AudioClipPtr> hits{Clip("hit", 0.2f)};
  std::vector<engine::AudioClipPtr> voices{Clip("nice", 0.5f), Clip("great", 0.5f)};
  engine::Runtime rt;
  SoundManager* manager = nullptr;
  engine::AudioSource *music = nullptr, *effects = nullptr, *voice = nullptr, *bicycle = nullptr;
};

TEST_F(SoundManagerTest, LevelMusicStartsWithTheSceneAndTheTableSetsEachTrack) {
  Start();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip(), level);
  EXPECT_FLOAT_EQ(music->volume(), 0.65f);
  EXPECT_TRUE(music->loop());

  struct Case {
    int id;
    engine::AudioClipPtr clip;
    bool loop;
  };
  // Id 1 comes last so that the level track is current when the unknown id is tried below. Each
  // step also asks for a different clip from the one before, so a request that did nothing would
  // show.
  for (const Case& c :
       {Case{0, menu, true}, Case{2, fail, false}, Case{3, success, false}, Case{1, level, true}}) {
    manager->PlayMusic(c.id);
    EXPECT_EQ(music->clip(), c.clip) << c.id;
    EXPECT_EQ(music->loop(), c.loop) << c.id;
    EXPECT_TRUE(music->isPlaying()) << c.id;
  }

  // An unknown id changes nothing but the mute.
  music->SetMute(true);
  manager->PlayMusic(4);
  // No frame has run since SetMute, so the unmute comes from PlayMusic itself and not from the
  // per-frame rule.
  EXPECT_FALSE(music->mute());
  EXPECT_EQ(music->clip(), level);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundManagerTest, MusicOffAtTheStartPlaysNothingUntilTheNextRequest) {
  // The setting must be written before Start, because the level track starts by itself during the
  // scene's first frame.
  SavedState::Write(SavedState::Music, 0);
  Start();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(music->mute());
  SavedState::Write(SavedState::Music, 1);
  rt.Frame(kFrame);
  EXPECT_FALSE(music->mute());
  // Turning the setting on only lifts the mute. A start that was skipped is not made up for, so a
  // new PlayMusic is needed.
  EXPECT_FALSE(music->isPlaying());
  manager->PlayMusic(1);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundManagerTest, SwitchingMusicOffMutesItWithoutRestartingIt) {
  Start();
  // These 60 frames, the one in Start and the two below put the track at about 1.05 s when its
  // position is checked, well inside the 5 s clip, so it cannot have wrapped to the beginning.
  Seconds(1.0);
  SavedState::Write(SavedState::Music, 0);
  rt.Frame(kFrame);
  EXPECT_TRUE(music->mute());
  EXPECT_TRUE(music->isPlaying());
  manager->PlayMusic(3);  // Music is off: the track does not change
  EXPECT_EQ(music->clip(), level);
  SavedState::Write(SavedState::Music, 1);
  rt.Frame(kFrame);
  EXPECT_FALSE(music->mute());
  EXPECT_GT(music->time(), 1.0f);  // heard again where it has got to
  // A value the game never writes is not "on": the source stays muted.
  SavedState::Write(SavedState::Music, 5);
  manager->PlayMusic(2);
  // The two checks differ: a stored 0 kept PlayMusic from changing the track above, while 5 lets
  // it through, and only the frame that follows mutes the source.
  EXPECT_EQ(music->clip(), fail);
  rt.Frame(kFrame);
  EXPECT_TRUE(music->mute());
}

TEST_F(SoundManagerTest, SoundTableAndTheSoundSetting) {
  Start();
  manager->PlaySound(0);
  rt.Frame(kFrame);
  EXPECT_EQ(effects->clip(), click);
  EXPECT_TRUE(effects->isPlaying());
  manager->PlaySound(2);
  rt.Frame(kFrame);
  EXPECT_EQ(effects->clip(), hits[0]);  // a single clip is every pick
  // The 0.2 s hit clip would still be sounding one frame later, so without this Stop the check
  // after id 1 could not tell a new play from the old one.
  effects->Stop();
  manager->PlaySound(1);
  rt.Frame(kFrame);
  EXPECT_FALSE(effects->isPlaying());

  SavedState::Write(SavedState::Sound, 0);
  manager->PlaySound(0);
  Seconds(0.2);
  EXPECT_FALSE(effects->isPlaying());
  EXPECT_TRUE(effects->mute());
  EXPECT_TRUE(voice->mute());
  EXPECT_TRUE(bicycle->mute());
  EXPECT_FALSE(music->mute());
}

TEST_F(SoundManagerTest, VoiceOverWaitsOnGameTimeAndIsMutedAgainWhenSoundIsOff) {
  SavedState::Write(SavedState::Sound, 0);
  Start();
  manager->PlayVoiceOverSound();
  // The voice must stay silent for these 72 frames and start within the ten that follow, so its
  // delay ends roughly 1.2 to 1.37 s after the request. The loop goes frame by frame to stop on
  // the very frame of the play, the only one where the source is seen unmuted.
  Seconds(1.2);
  EXPECT_FALSE(voice->isPlaying());
  // The delayed play unmutes the source after this frame's rule; the next frame mutes it.
  for (int i = 0; i < 10 && !voice->isPlaying(); ++i) rt.Frame(kFrame);
  ASSERT_TRUE(voice->isPlaying());
  EXPECT_FALSE(voice->mute());
  EXPECT_FLOAT_EQ(voice->volume(), 0.6f);
  EXPECT_EQ(engine::AudioBackend::Current()->HeardGain(*voice), 0.0f)
      << "the Sound switch silences it through the mixer all the same";
  rt.Frame(kFrame);
  EXPECT_TRUE(voice->mute());

  // Behind a level-end dialog the voice-over is held back.
  SavedState::Write(SavedState::Sound, 1);
  // The first voice-over may still be playing, which would make the last check fail for the wrong
  // reason.
  voice->Stop();
  manager->PlayVoiceOverSound();
  // At this scale 5 s of frames add only 0.00005 s of game time, far short of the delay. The
  // request is already waiting when the scale drops.
  engine::Time::SetTimeScale(0.00001f);
  Seconds(5.0);
  EXPECT_FALSE(voice->isPlaying());
}

TEST_F(SoundManagerTest, EmptyClipListsPlayNothing) {
  hits.clear();
  voices.clear();
  Start();
  manager->PlaySound(2);
  manager->PlayVoiceOverSound();
  // Two seconds outlast the voice-over's delay, so a play that was merely late would be caught
  // too.
  Seconds(2.0);
  EXPECT_FALSE(effects->isPlaying());
  EXPECT_FALSE(voice->isPlaying());
}

}  // namespace
