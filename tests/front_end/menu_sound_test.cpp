// The menu's music, click and every other sound under the saved Music and Sound settings.
#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "game/audio/main_menu_sound_manager.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct MenuSoundTest : ::testing::Test {
  void SetUp() override {
    ResetProcessState();
    // The builder runs when the scene is loaded, so the three pointers stay null until Open is
    // called. A setting that should apply from the start of the menu has to be saved before that.
    rt.AddScene("MainMenu", [this](engine::Scene& s) {
      engine::GameObject* o = s.CreateObject("Sound");
      sounds = o->AddComponent<MainMenuSoundManager>();
      music = s.CreateObject("Music", o->transform())->AddComponent<engine::AudioSource>();
      click = s.CreateObject("Click", o->transform())->AddComponent<engine::AudioSource>();
      sounds->menuMusic = musicClip;
      sounds->buttonClickSound = clickClip;
      sounds->MusicAudioSource = music;
      sounds->SoundAudioSource = click;
    });
  }
  void Open() {
    ASSERT_TRUE(rt.LoadSceneNow(0));
    rt.Frame(kFrame);
  }

  engine::Runtime rt;
  engine::AudioClipPtr musicClip = engine::AudioClip::Tone("menu", 220.0f, 2.0f);
  // Half a second outlasts the one or two frames the tests run after a click, so isPlaying still
  // reads true when it is checked.
  engine::AudioClipPtr clickClip = engine::AudioClip::Tone("click", 880.0f, 0.5f);
  MainMenuSoundManager* sounds = nullptr;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* click = nullptr;
};

TEST_F(MenuSoundTest, MusicStartsWithTheSceneAndLoops) {
  Open();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip(), musicClip);
  EXPECT_TRUE(music->loop());
  EXPECT_FLOAT_EQ(music->volume(), 1.0f);
  EXPECT_FALSE(music->mute());
}

TEST_F(MenuSoundTest, MusicOffKeepsTheMenuSilentForTheWholeVisit) {
  SavedState::Write(SavedState::Music, 0);
  Open();
  EXPECT_FALSE(music->isPlaying());
  SavedState::Write(SavedState::Music, 1);  // nothing in the menu restarts it
  // Thirty frames are half a second, enough to show that no per-frame step picks the music up
  // again.
  rt.RunFrames(30, kFrame);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(MenuSoundTest, OnlyIdZeroPlaysAndOtherIdsStillClearTheMusicMute) {
  Open();
  // The music is stopped and muted by hand because it is already playing and audible after Open.
  // Only from this state can the checks show that PlayMusic(1) starts nothing yet lifts the mute.
  music->Stop();
  music->SetMute(true);
  sounds->PlayMusic(1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(music->mute());
  sounds->PlaySound(1);
  rt.Frame(kFrame);
  EXPECT_FALSE(click->isPlaying());
  sounds->PlaySound(0);
  rt.Frame(kFrame);
  EXPECT_TRUE(click->isPlaying());
  EXPECT_EQ(click->clip(), clickClip);
  EXPECT_FALSE(click->loop());
}

TEST_F(MenuSoundTest, SoundOffPlaysNoClickAndOddSettingsKeepTheSourcesMuted) {
  SavedState::Write(SavedState::Sound, 0);
  Open();
  sounds->PlaySound(0);
  rt.Frame(kFrame);
  EXPECT_FALSE(click->isPlaying());

  // A value of 2 is neither off nor on: the click starts, since only 0 prevents that, but both
  // sources are muted, since only 1 leaves them audible. The values change after Open, so they
  // must be read again while the menu runs.
  SavedState::Write(SavedState::Sound, 2);
  SavedState::Write(SavedState::Music, 2);
  sounds->PlaySound(0);
  rt.Frame(kFrame);
  rt.Frame(kFrame);
  EXPECT_TRUE(click->isPlaying());
  EXPECT_TRUE(click->mute());
  EXPECT_TRUE(music->mute());
}

// The switches reach every sound of the menu through the mixer, not only the manager's own two
// sources: anything else that plays there (here a stand-in for a scenery sound) is an effect.
TEST_F(MenuSoundTest, TheSwitchesSilenceEverySoundOfTheMenuAndOnAgainItIsHeard) {
  Open();
  // This source is created after the menu has opened and is never handed to the manager, so only a
  // rule applied in the mixer can silence it.
  auto* other = rt.activeScene()->CreateObject("Backdrop")->AddComponent<engine::AudioSource>();
  other->SetClip(engine::AudioClip::Tone("hum", 110.0f, 1.0f));
  other->SetLoop(true);
  other->Play();
  engine::AudioBackend* mixer = engine::AudioBackend::Current();
  struct Case {
    int music, sound;
    bool musicHeard, otherHeard;
  };
  // The four cases cover each on and off pairing. Both switches on comes last, so it also checks
  // the way back from full silence.
  for (const Case c : {Case{1, 0, true, false}, Case{0, 1, false, true}, Case{0, 0, false, false},
                       Case{1, 1, true, true}}) {
    SavedState::Write(SavedState::Music, c.music);
    SavedState::Write(SavedState::Sound, c.sound);
    // The saved values are read during a frame, so one has to run before the gains are compared.
    rt.Frame(kFrame);
    EXPECT_EQ(mixer->HeardGain(*music) > 0.0f, c.musicHeard) << c.music << c.sound;
    EXPECT_EQ(mixer->HeardGain(*other) > 0.0f, c.otherHeard) << c.music << c.sound;
    // Silence here comes from the gain alone. Both sources keep playing, so switching a setting on
    // again makes them heard without a restart, unlike music that was off when the menu opened.
    EXPECT_TRUE(music->isPlaying() && other->isPlaying());
  }
}

}  // namespace
