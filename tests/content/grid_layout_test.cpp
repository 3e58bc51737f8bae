// The level grid's arrangement: full rows centred on the grid, and a short last row centred
// under them rather than hanging from the left.
#include <gtest/gtest.h>

#include <vector>

#include "content/menu/grid_layout.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace {

using engine::Vec2;

struct Case {
  int entries, columns;
  std::vector<float> xs;  // the entries' centres across, in order
  std::vector<float> ys;
};

TEST(GridLayoutTest, RowsAndAShortLastRowAreCentred) {
  // Cells of 100 with 20 between them: a step of 120 each way.
  const Case cases[] = {
      {9,
       5,
       {-240, -120, 0, 120, 240, -180, -60, 60, 180},
       {60, 60, 60, 60, 60, -60, -60, -60, -60}},
      {8, 4, {-180, -60, 60, 180, -180, -60, 60, 180}, {60, 60, 60, 60, -60, -60, -60, -60}},
      {3, 5, {-120, 0, 120}, {0, 0, 0}},
      {6, 4, {-180, -60, 60, 180, -60, 60}, {60, 60, 60, 60, -60, -60}},
  };
  for (const Case& c : cases) {
    engine::Scene scene("S", 0);
    engine::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* grid = scene.CreateObject("Grid", canvas->transform());
    auto* layout = grid->AddComponent<content::GridLayout>();
    layout->columns = c.columns;
    layout->cell = Vec2(100.0f);
    layout->spacing = Vec2(20.0f);
    std::vector<engine::UIRect*> rects;
    for (int i = 0; i < c.entries; ++i)
      rects.push_back(scene.CreateObject("E", grid->transform())->AddComponent<engine::UIRect>());
    layout->Arrange();
    for (int i = 0; i < c.entries; ++i) {
      EXPECT_FLOAT_EQ(rects[i]->position().x, c.xs[i])
          << c.entries << " in " << c.columns << ", entry " << i;
      EXPECT_FLOAT_EQ(rects[i]->position().y, c.ys[i])
          << c.entries << " in " << c.columns << ", entry " << i;
    }
  }
}

}  // namespace
