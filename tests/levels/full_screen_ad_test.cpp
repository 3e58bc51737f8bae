// The real gameplay scene under the app's own advertising overlay: while an interstitial or a
// rewarded video covers it the level stands still (physics, updates, countdowns, sounds), no
// key or tap reaches it, and it goes on where it was when the ad closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/build_list.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/key_router.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/local_ads.h"
#include "game/ads/services.h"
#include "game/audio/sound_manager.h"
#include "game/level_play/gameplay.h"
#include "game/level_play/timer.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"
#include "tests/levels/local_ads_game.h"

namespace {

using engine::Time;

class FullScreenAdTest : public LocalAdsGame {
 protected:
  bool Tap(const engine::Button* button) {
    const engine::Vec2 at = engine::UIRect::AreaOf(button->gameObject()).center();
    const bool pressed = pointers.Press(0, at, rt.Layers()) == button;
    pointers.Release(0, at, rt.Layers());
    return pressed;
  }
  engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* o = rt.activeScene()->Find(path, true);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  // Level 0 from its objective on, riding at full throttle.
  Gameplay& Ride() {
    SavedState::Write(SavedState::LevelSelected, 0);
    EXPECT_TRUE(rt.LoadSceneNow("GamePlay"));
    Seconds(2.0);
    EXPECT_TRUE(Tap(ButtonAt("Canvas/CutSceneButtons/Skip")));
    Seconds(1.0);
    Gameplay& gp = *rt.activeScene()->FindObjectOfType<Gameplay>();
    EXPECT_TRUE(Tap(ButtonAt("Canvas/Objective/Go")));
    Seconds(0.2);  // the driving buttons show again
    EXPECT_NE(keys.Press(engine::Key::Up, rt.Layers()), nullptr);
    Seconds(1.0);
    return gp;
  }

  bool Tap(const std::string& path) {
    engine::Button* button = ButtonAt(path);
    EXPECT_NE(button, nullptr) << path;
    return button && Tap(button);
  }
  // Whether a house ad is up; if so the player closes it at once.
  bool AdShownAndClosed() {
    if (!ads->widgets().interstitial->activeSelf()) return false;
    EXPECT_TRUE(Tap(ads->widgets().interstitialClose));
    Seconds(0.1);
    return true;
  }
  void SecondsUntilScene(const std::string& name) {
    for (int i = 0; i < 600 && rt.activeScene()->name() != name; ++i) Seconds(kFrame);
    ASSERT_EQ(rt.activeScene()->name(), name);
    Seconds(1.0);
  }
  // From the home screen through the mode, level and bike choice into level 0; the house ads
  // met on the way.
  int PlayFromHome() {
    int shown = 0;
    if (engine::GameObject* daily = rt.activeScene()->Find("Canvas/DailyReward", true);
        daily && daily->activeInHierarchy()) {
      EXPECT_TRUE(Tap("Canvas/DailyReward/Panel/Later"));
    }
    Seconds(0.5);
    EXPECT_TRUE(Tap("Canvas/Home/Play"));
    Seconds(0.5);
    shown += AdShownAndClosed();
    EXPECT_TRUE(Tap("Canvas/ModeSelection/MegaRamp"));
    Seconds(0.5);
    EXPECT_TRUE(Tap("Canvas/LevelSelection/Levels/Level0"));
    Seconds(0.5);
    EXPECT_TRUE(Tap("Canvas/Garage/Select"));
    Seconds(2.0);
    shown += AdShownAndClosed();
    SecondsUntilScene("GamePlay");
    return shown;
  }
  // The level in play ends as a fall zone ends it; the house ads met at its dialog.
  int FailTheLevel() {
    rt.activeScene()->FindObjectOfType<Gameplay>()->LevelFail(AttemptOutcome::Cause::Crashed);
    Seconds(3.0);
    EXPECT_TRUE(rt.activeScene()->FindObjectOfType<Gameplay>()->dialogs.levelFailed->activeSelf() ||
                ads->widgets().interstitial->activeSelf());
    return AdShownAndClosed();
  }

  engine::PointerDispatcher pointers;
  engine::KeyRouter keys;
};

TEST_F(FullScreenAdTest, AnInterstitialHoldsTheRidingLevelWhereItIs) {
  Gameplay& gp = Ride();
  engine::AudioSource* music = gp.soundManager->MusicAudioSource;
  ASSERT_TRUE(music && music->isPlaying());
  const engine::Vec3 at = gp.Bike->transform()->position();
  const double time = Time::timePrecise(), musicAt = music->time();
  const float timeLeft = Timer::timerInstance->remaningTime;

  // A level ridden and minutes of play since the last ad: the next request shows one.
  ads->LevelRidden();
  ads->Tick(InterstitialPacing::kMinimumPlaySeconds);
  ads->ShowInterstitial(5);
  ASSERT_TRUE(ads->widgets().interstitial->activeSelf());
  Seconds(1.0);
  EXPECT_FALSE(Tap(ButtonAt("Canvas/Hud/PauseButton")));
  EXPECT_EQ(keys.Press(engine::Key::P, rt.Layers()), nullptr);
  keys.Release(engine::Key::P);
  Seconds(3.0);
  EXPECT_EQ(gp.Bike->transform()->position(), at);
  EXPECT_EQ(Time::timePrecise(), time);
  EXPECT_EQ(Timer::timerInstance->remaningTime, timeLeft);
  EXPECT_EQ(music->time(), musicAt);

  ASSERT_TRUE(Tap(ads->widgets().interstitialClose));
  Seconds(1.0);
  EXPECT_NE(gp.Bike->transform()->position(), at) << "still at full throttle";
  EXPECT_GT(music->time(), musicAt);
  EXPECT_FALSE(gp.dialogs.PauseMenu->activeInHierarchy());
}

// The ads a player meets on the way: none before a ride, none at the pause, and on the way from
// a paused level home and into the next one at most one, however many requests are made.
TEST_F(FullScreenAdTest, HouseAdsComeOnlyBetweenRidesAndMinutesApart) {
  const double minutes = InterstitialPacing::kMinimumPlaySeconds;
  SavedState::Write(SavedState::ConsentAccepted, 1);
  ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
  Seconds(1.0);
  EXPECT_EQ(PlayFromHome(), 0) << "nobody meets an ad before riding";

  Ride();
  EXPECT_EQ(FailTheLevel(), 0) << "a ride, but not the minutes of play yet";
  ASSERT_TRUE(Tap("Canvas/LevelFailed/Restart"));
  Ride();
  ads->Tick(minutes);  // the fake clock: minutes of riding
  ASSERT_TRUE(Tap("Canvas/Hud/PauseButton"));
  Seconds(0.5);
  EXPECT_FALSE(AdShownAndClosed()) << "never on pause";
  ASSERT_TRUE(Tap("Canvas/Pause/Home"));
  Seconds(0.5);
  int shown = AdShownAndClosed();
  SecondsUntilScene("MainMenu");
  shown += PlayFromHome();
  EXPECT_EQ(shown, 1) << "pause, home, play, a level and a bike: one ad";

  Ride();
  ads->Tick(minutes);
  ASSERT_TRUE(Tap("Canvas/Hud/PauseButton"));
  Seconds(0.5);
  ASSERT_TRUE(Tap("Canvas/Pause/Home"));
  Seconds(0.5);
  shown = AdShownAndClosed();
  SecondsUntilScene("MainMenu");
  shown += PlayFromHome();
  EXPECT_EQ(shown, 0) << "minutes passed, but no level ridden to its end since the last ad";
  EXPECT_EQ(FailTheLevel(), 1);
}

}  // namespace
