// The first launch with the app's own advertising overlay on top: until the consent question
// is answered nothing under it takes a tap or a key, the menu does not load and no request is
// made but the question; the menu's keyboard focus never reaches under an overlay's dialog, and
// its highlight frames the focused button on a phone's wider screen too.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/menu/keyboard_focus.h"
#include "content/scenes/build_list.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/key_router.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget_helpers.h"
#include "game/ads/local_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/ads/services.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"

namespace {

using engine::Key;
constexpr double kFrame = 1.0 / 60.0;

class ConsentFirstTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    analytics = Services::InstallRecording().analytics;
    auto local = std::make_unique<LocalAds>();
    ads = local.get();
    Services::SetAds(std::move(local));
    content::RegisterScenes(rt);
    rt.AddOverlay(&ads->overlay());
  }
  void TearDown() override {
    rt.Shutdown();
    ResetProcessState();
    engine::Log::SetConsoleEnabled(true);
  }

  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) {
      ads->Tick(kFrame);
      rt.Frame(kFrame);
    }
  }
  // Taps where the button is, as a finger would; false when something else took the tap.
  bool Tap(const engine::Button* button) {
    const engine::Vec2 at = engine::UIRect::AreaOf(button->gameObject()).center();
    const bool pressed = pointers.Press(0, at, rt.Layers()) == button;
    pointers.Release(0, at, rt.Layers());
    return pressed;
  }
  // A key held for a frame, reaching Input and the bound buttons as in the window.
  void PressKey(Key key) {
    engine::Input::PressKey(key);
    keys.Press(key, rt.Layers());
    Seconds(kFrame);
    engine::Input::ReleaseKey(key);
    keys.Release(key);
    Seconds(kFrame);
  }
  engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* o = rt.activeScene()->Find(path, true);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  content::KeyboardFocus* Focus() {
    return rt.activeScene()->FindObjectOfType<content::KeyboardFocus>();
  }
  std::string SceneName() { return rt.activeScene()->name(); }

  engine::Runtime rt;
  LocalAds* ads = nullptr;
  RecordingAnalytics* analytics = nullptr;
  engine::PointerDispatcher pointers;
  engine::KeyRouter keys;
};

TEST_F(ConsentFirstTest, NothingPassesTheConsentQuestion) {
  ASSERT_TRUE(rt.LoadSceneNow(0));
  Seconds(1.0);
  const HouseAdOverlay& overlay = ads->widgets();
  ASSERT_TRUE(overlay.consent->activeSelf());
  engine::Button* start = ButtonAt("Canvas/Splash/Start");
  ASSERT_NE(start, nullptr);

  EXPECT_FALSE(Tap(start));
  for (Key key : {Key::Return, Key::Space, Key::A}) PressKey(key);
  EXPECT_EQ(Focus()->focused(), nullptr);
  // The loading screen itself, started anyway (a script's click), waits for the answer too.
  start->Click(-1);
  Seconds(10.0);
  EXPECT_EQ(SceneName(), "Splash");
  EXPECT_EQ(SavedState::Read(SavedState::ConsentAccepted), 0);
  EXPECT_TRUE(analytics->events().empty());
  EXPECT_FALSE(overlay.banner->activeSelf());
  EXPECT_FALSE(overlay.bigBanner->activeSelf());

  ASSERT_TRUE(Tap(overlay.consentDecline));
  EXPECT_FALSE(overlay.consent->activeSelf());
  Seconds(0.1);
  EXPECT_EQ(SceneName(), "MainMenu");
  EXPECT_EQ(SavedState::Read(SavedState::ConsentAccepted), 1);
}

TEST_F(ConsentFirstTest, TheMenusFocusNeverReachesUnderAnOverlaysDialog) {
  SavedState::Write(SavedState::ConsentAccepted, 1);
  SavedState::Write(SavedState::isFirst, 1);
  ASSERT_TRUE(rt.LoadSceneNow(1));
  Seconds(1.0);
  ASSERT_NE(Focus()->focused(), nullptr);
  // The back key opens the exit ad over the whole menu.
  PressKey(Key::Escape);
  ASSERT_TRUE(ads->widgets().exitAd->activeSelf());
  EXPECT_EQ(Focus()->focused(), nullptr);
  for (Key key : {Key::Return, Key::Space, Key::A}) PressKey(key);
  EXPECT_TRUE(ads->widgets().exitAd->activeSelf());
  EXPECT_TRUE(ButtonAt("Canvas/Home/Play")->gameObject()->activeInHierarchy());

  ASSERT_TRUE(Tap(ads->widgets().exitStay));
  Seconds(0.1);
  EXPECT_NE(Focus()->focused(), nullptr);
}

TEST_F(ConsentFirstTest, TheFocusHighlightFramesItsButtonOnAPhone) {
  engine::ScreenShape phone;
  phone.width = 844;
  phone.height = 390;
  rt.SetScreen(phone);
  SavedState::Write(SavedState::ConsentAccepted, 1);
  SavedState::Write(SavedState::isFirst, 1);
  ASSERT_TRUE(rt.LoadSceneNow(1));
  Seconds(1.0);
  for (Key key : {Key::Right, Key::Left}) {
    PressKey(key);
    const engine::Button* focused = Focus()->focused();
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(engine::IsShown(Focus()->highlight));
    const engine::UIRect::Area button = engine::UIRect::AreaOf(focused->gameObject());
    const engine::UIRect::Area frame = engine::UIRect::AreaOf(Focus()->highlight.get());
    EXPECT_NEAR(frame.center().x, button.center().x, 1.0f) << focused->gameObject()->Path();
    EXPECT_NEAR(frame.center().y, button.center().y, 1.0f) << focused->gameObject()->Path();
    EXPECT_GE(frame.size().x, button.size().x);
  }
}

}  // namespace
