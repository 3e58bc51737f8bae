// The app's banners in the real scenes: at every screen and dialog the game shows with a
// banner or a big banner up, the ad lies clear of every button the player can reach.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/build_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/local_ads.h"
#include "game/ads/services.h"
#include "game/level_play/gameplay.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"
#include "tests/levels/local_ads_game.h"

namespace {

// A thumb that aims at a button beside an ad must not land on the ad: a strip this wide around
// each ad stays free of buttons.
constexpr float kClearance = 12.0f;

bool Overlap(const engine::UIRect::Area& ad, const engine::UIRect::Area& b) {
  const engine::Vec2 lo = ad.min - kClearance, hi = ad.max + kClearance;
  return lo.x < b.max.x && b.min.x < hi.x && lo.y < b.max.y && b.min.y < hi.y;
}

class AdLayoutTest : public LocalAdsGame {
 protected:
  void SetUp() override {
    LocalAdsGame::SetUp();
    SavedState::Write(SavedState::ConsentAccepted, 1);
  }
  engine::GameObject* Find(const std::string& path) { return rt.activeScene()->Find(path, true); }
  void Tap(const std::string& path) {
    engine::GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    const engine::Vec2 at = engine::UIRect::AreaOf(o).center();
    ASSERT_EQ(pointers.Press(0, at, rt.Layers()), o->GetComponent<engine::Button>()) << path;
    pointers.Release(0, at, rt.Layers());
    Seconds(0.5);
  }
  // Every banner up lies clear of every button a tap could reach in the game's scene.
  void ExpectAdsClearOfButtons(const std::string& moment) {
    SCOPED_TRACE(moment);
    const HouseAdOverlay& w = ads->widgets();
    std::vector<engine::GameObject*> shown;
    for (engine::GameObject* ad : {w.banner, w.bigBanner})
      if (ad->activeInHierarchy()) shown.push_back(ad);
    ASSERT_FALSE(shown.empty()) << "no banner is up at this moment";
    int reachable = 0;
    for (engine::Button* button : rt.activeScene()->FindObjectsOfType<engine::Button>()) {
      if (!engine::PointerDispatcher::Reachable(button, {rt.activeScene()})) continue;
      ++reachable;
      for (engine::GameObject* ad : shown)
        EXPECT_FALSE(
            Overlap(engine::UIRect::AreaOf(ad), engine::UIRect::AreaOf(button->gameObject())))
            << ad->name() << " covers or touches " << button->gameObject()->name() << " at y "
            << engine::UIRect::AreaOf(button->gameObject()).min.y;
    }
    EXPECT_GT(reachable, 0);
  }
  // Shows a dialog of the gameplay scene alone, as the level controller does at its moment.
  void ExpectClearWithDialog(engine::GameObject* dialog, const std::string& moment) {
    dialog->SetActive(true);
    Seconds(0.1);
    ExpectAdsClearOfButtons(moment);
    dialog->SetActive(false);
  }

  engine::PointerDispatcher pointers;
};

TEST_F(AdLayoutTest, MenuScreensKeepTheirButtonsClearOfTheBanner) {
  ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
  Seconds(1.0);
  if (Find("Canvas/DailyReward")->activeInHierarchy()) {
    ExpectAdsClearOfButtons("daily reward");
    Tap("Canvas/DailyReward/Panel/Later");
  }
  ExpectAdsClearOfButtons("home");
  Tap("Canvas/Home/Play");
  ExpectAdsClearOfButtons("mode selection");
  Tap("Canvas/ModeSelection/MegaRamp");
  ExpectAdsClearOfButtons("level grid");
  Tap("Canvas/LevelSelection/Levels/Level0");
  ExpectAdsClearOfButtons("garage");
  Tap("Canvas/Garage/NextBike");
  ASSERT_TRUE(Find("Canvas/Garage/Buy")->activeInHierarchy());
  ExpectAdsClearOfButtons("garage, a bike for sale");
}

TEST_F(AdLayoutTest, GameplayDialogsKeepTheirButtonsClearOfTheBanners) {
  ads->ShowBanner();  // as the main menu leaves it on the way into a level
  SavedState::Write(SavedState::LevelSelected, 0);
  ASSERT_TRUE(rt.LoadSceneNow("GamePlay"));
  Seconds(2.0);
  Tap("Canvas/CutSceneButtons/Skip");
  Seconds(1.0);
  ExpectAdsClearOfButtons("objective");
  Tap("Canvas/Objective/Go");
  ExpectAdsClearOfButtons("riding");

  Tap("Canvas/Hud/PauseButton");
  ExpectAdsClearOfButtons("pause, with the big banner on the right");
  Tap("Canvas/Pause/Settings");
  ExpectAdsClearOfButtons("settings from the pause");
  Tap("Canvas/Settings/Close");
  Tap("Canvas/Pause/Resume");

  Gameplay::Dialogs& d = rt.activeScene()->FindObjectOfType<Gameplay>()->dialogs;
  ExpectClearWithDialog(d.levelComplete, "level complete");
  ExpectClearWithDialog(Find("Canvas/LevelSelection"), "levels from the complete dialog");
  ExpectClearWithDialog(Find("Canvas/Revive"), "revive offer");
  ExpectClearWithDialog(d.levelFailed, "level failed");
}

}  // namespace
