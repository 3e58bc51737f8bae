// LevelGridBuilder: builds a level grid the way every screen shows one (the menu's two grids
// and the level selection inside a level): entries laid out in rows, each a button passing its
// level number with its lock overlay as its second child, all locked until the controller
// unlocks them, an entry whose level did not load held locked and marked, the stars of each
// regular level's best time once it unlocks (LevelStars); the grid's page tabs
// and paging arrows, offered by the grid only for pages that hold levels (LevelGrid).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "content/levels/level_catalogue.h"
#include "content/widgets/widget_kit.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class LevelGrid;

namespace content {

class LevelGridBuilder {
 public:
  using Choose = std::function<void(int level)>;
  using Turn = std::function<void(int page)>;

  struct Layout {
    std::string name;    // the grid object's name
    int firstLevel = 0;  // entry i passes firstLevel + i
    int entries = 0;
    int columns = 4;
    int rows = 2;  // rows on one screen: with `columns`, how many levels a page can show
    ButtonStyle style = ButtonStyle::Primary;
    engine::Vec2 cell{150.0f, 130.0f};
    engine::Vec2 at{0.0f, -40.0f};  // the grid's centre, from its screen's centre
  };

  LevelGridBuilder(WidgetKit& kit, const LevelCatalogue& levels) : kit_(kit), levels_(levels) {}

  // The grid object under `screen`, its entries calling `choose` with their level number.
  engine::GameObject* Build(engine::GameObject* screen, const Layout& layout, Choose choose);
  // The four page tabs (easy to impossible) in a row centred at `at` (from the top of
  // `screen`), each calling `turn` with its page.
  std::array<engine::Button*, 4> AddPageTabs(engine::GameObject* screen, engine::GameObject* grid,
                                             engine::Vec2 at, Turn turn);
  // The paging arrows at the screen's sides.
  void AddArrows(engine::GameObject* screen, engine::GameObject* grid, WidgetKit::Action left,
                 WidgetKit::Action right);

 private:
  void Entry(engine::GameObject* grid, int index, int level, const Layout& layout,
             const Choose& choose);
  void MarkUnavailable(engine::Button* entry, engine::GameObject* lock, engine::Vec2 cell);
  void AddStars(engine::GameObject* entry, int level, engine::GameObject* lock);

  WidgetKit& kit_;
  const LevelCatalogue& levels_;
};

}  // namespace content
