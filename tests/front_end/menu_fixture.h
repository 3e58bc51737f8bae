// MenuFixture: a small main-menu scene for the front-end tests.
//
// It holds every screen and widget the menu drives: home, mode selection, two level grids of
// locked entries (8 and 9 by default; each entry a button with a label and a lock overlay), the
// four difficulty buttons, the garage with four display bikes and riders, the loading screen,
// the dialogs and five star images. MenuTest runs it in a Runtime whose build list is
// "Splash", "MainMenu" and "GamePlay" (the other two nearly empty), with recording services.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "game/ads/recording_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/ads/recording_browser.h"
#include "game/ads/services.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine
class MainMenu;

struct MenuFixture {
  int grid1Size = 8;
  int grid2Size = 9;
  int starCount = 5;

  MainMenu* menu = nullptr;
  engine::Animator* animator = nullptr;
  engine::GameObject *home = nullptr, *modeSelection = nullptr, *grid1Screen = nullptr,
                     *grid2Screen = nullptr, *grid1 = nullptr, *grid2 = nullptr, *garage = nullptr,
                     *loading = nullptr, *rateUs = nullptr, *aboutUs = nullptr,
                     *dailyReward = nullptr, *enjoying = nullptr, *feed = nullptr,
                     *thanks = nullptr, *msg = nullptr, *bikes = nullptr, *riders = nullptr,
                     *showcase = nullptr, *prevBike = nullptr, *nextBike = nullptr, *buy = nullptr,
                     *select = nullptr;
  engine::Button *easy = nullptr, *medium = nullptr, *hard = nullptr, *impossible = nullptr;
  engine::Text *coinText = nullptr, *coinText2 = nullptr, *priceText = nullptr;
  std::vector<engine::GameObject*> stars;

  void Build(engine::Scene& scene);

  // Entry `i` of a grid shows no lock and takes clicks.
  static bool Unlocked(engine::GameObject* grid, int i);
  static std::vector<int> UnlockedEntries(engine::GameObject* grid);
  static std::vector<int> ActiveEntries(engine::GameObject* grid);
  static engine::GameObject* Entry(engine::GameObject* grid, int i);
  // Which display bike (and rider) is shown; -1 when none or several are.
  int ShownBike() const;
  int transition() const;
  std::vector<int> LitStars() const;
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the menu scene and runs its first frame (Start runs there).
  void OpenMenu();
  void Frames(int n) { rt.RunFrames(n, kFrame); }
  // Runs frames for `seconds` of game time (the menu runs at time scale 1).
  void Seconds(double seconds);
  std::string SceneName() const { return rt.activeScene()->name(); }
  const std::vector<std::string>& adsRequests() const { return services.ads->requests(); }
  const std::vector<std::string>& events() const { return services.analytics->events(); }
  void ClearRequests();

  static constexpr double kFrame = 1.0 / 60.0;
  engine::Runtime rt;
  MenuFixture ui;
  // What the "GamePlay" scene holds; a bare object unless a test gives it more.
  std::function<void(engine::Scene&)> buildGameplay = [](engine::Scene& s) {
    s.CreateObject("GamePlay");
  };
  Services::Recording services{};
};
