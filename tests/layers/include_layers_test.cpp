// The layers hold: no include in the tree crosses one the wrong way, and the table behind that
// check says what the layers are (so a wrong table cannot pass a tree that breaks them).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/layers/include_layers.h"

namespace {

TEST(IncludeLayersTest, TheTableKeepsEachLayerToWhatItMayUse) {
  struct Case {
    const char* includer;
    const char* included;
    bool breaks;
  };
  const Case cases[] = {
      // The engine knows nothing of the game, its scenes, the driver or the app.
      {"engine/physics/wheel.cpp", "game/bike/bike_control.h", true},
      {"engine/ui/button.h", "content/widgets/widget_kit.h", true},
      {"engine/core/scene.cpp", "driver/autoplay_driver.h", true},
      {"engine/render/render_system.cpp", "app/app_options.h", true},
      {"engine/ui/button.cpp", "engine/core/game_object.h", false},
      // The engine's core stands under its modules.
      {"engine/core/scene.cpp", "engine/physics/physics.h", true},
      // The game's rules know nothing of the scenes that use them, the driver or the app.
      {"game/level_play/gameplay.cpp", "content/scenes/build_list.h", true},
      {"game/front_end/main_menu.cpp", "driver/level_outcome.h", true},
      {"game/bike/bike_control.cpp", "app/headless_run.h", true},
      {"game/bike/bike_control.cpp", "engine/physics/wheel_collider.h", false},
      // The game's folders stand in layers: the level objects, the bike and the rides know the
      // level being played, not its controller; nothing below the menus opens them.
      {"game/level_objects/checkpoint.cpp", "game/level_play/gameplay.h", true},
      {"game/level_objects/checkpoint.cpp", "game/level/level_in_play.h", false},
      {"game/bike/bike_camera.cpp", "game/level_play/gameplay.h", true},
      {"game/bike/bike_camera.cpp", "game/level_objects/checkpoint.h", true},
      {"game/ride/ride_recorder.cpp", "game/level_play/gameplay.h", true},
      {"game/ride/replay_player.cpp", "game/front_end/main_menu.h", true},
      {"game/ads/local_ads.cpp", "game/front_end/main_menu.h", true},
      {"game/level/attempt_outcome.cpp", "game/bike/bike_control.h", true},
      {"game/level_play/gameplay.cpp", "game/front_end/level_grid.h", false},
      {"game/process_state.cpp", "game/level_play/gameplay.h", false},
      // The scenes and the driver sit beside each other, under the app.
      {"content/scenes/game_play_scene.cpp", "driver/autoplay_driver.h", true},
      {"driver/autoplay_driver.cpp", "content/scenes/build_list.h", true},
      {"driver/autoplay_driver.cpp", "game/level_play/gameplay.h", false},
      {"app/autoplay_run.cpp", "driver/autoplay_driver.h", false},
      // The renderer is the app's, its tests' and the benchmarks'.
      {"game/bike/bike_camera.cpp", "engine/render/draw_queue.h", true},
      {"content/scenes/menu_backdrop.cpp", "engine/render/scene_look.h", true},
      {"tests/ui/button_test.cpp", "engine/render/text_layout.h", true},
      {"app/windowed_game.cpp", "engine/render/game_window.h", false},
      {"tests/render/draw_queue_test.cpp", "engine/render/draw_queue.h", false},
      {"bench/render_frame_bench.cpp", "engine/render/render_system.h", false},
      // Libraries outside the repository are not layers of ours.
      {"engine/ui/image_loader.cpp", "stb_image.h", false},
      {"game/bike/bike_control.cpp", "glm/glm.hpp", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layers::BreakOf(c.includer, c.included).has_value(), c.breaks)
        << c.includer << " including " << c.included;
}

// A folder of the game without a row of its own could use any other, and two folders that may
// use each other are one tangle: each folder has its row, and no pair may include both ways.
TEST(IncludeLayersTest, TheGamesFoldersHaveRowsAndNoTwoUseEachOther) {
  std::vector<std::string> folders;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(RAMPRIDER_SOURCE_DIR) / "game"))
    if (entry.is_directory()) folders.push_back("game/" + entry.path().filename().string() + "/");
  ASSERT_GT(folders.size(), 5u);
  for (const std::string& a : folders) {
    EXPECT_TRUE(layers::HasOwnRow(a)) << a << " has no row in the layer table";
    for (const std::string& b : folders) {
      if (a >= b) continue;
      const bool aUsesB = !layers::BreakOf(a + "x.cpp", b + "y.h");
      const bool bUsesA = !layers::BreakOf(b + "x.cpp", a + "y.h");
      EXPECT_FALSE(aUsesB && bUsesA) << a << " and " << b << " may include each other";
    }
  }
}

TEST(IncludeLayersTest, NoIncludeInTheTreeCrossesALayerTheWrongWay) {
  int filesRead = 0;
  const auto breaks = layers::ScanTree(RAMPRIDER_SOURCE_DIR, filesRead);
  std::string report;
  for (const layers::LayerBreak& b : breaks)
    report += b.file + ":" + std::to_string(b.line) + ": includes " + b.included + " (" + b.reason +
              ")\n";
  EXPECT_TRUE(breaks.empty()) << report;
  // The engine alone has well over a hundred sources: fewer means the scan missed the tree.
  EXPECT_GT(filesRead, 100) << "scanned " << RAMPRIDER_SOURCE_DIR;
}

}  // namespace
