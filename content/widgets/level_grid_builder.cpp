/*
 * Builds the grid of level entries on a menu screen, along with the tabs and arrows that turn its
 * pages. Build has to come first: it creates the grid object with its LevelGrid component, then
 * fills it with one locked entry per level. AddPageTabs and AddArrows take that same grid and
 * register their buttons in its LevelGrid. Clicks go to the callbacks given by the caller, while
 * locks, stars and notices are handed to components on each entry.
 */
#include "content/widgets/level_grid_builder.h"

#include "content/menu/grid_layout.h"
#include "content/menu/level_names.h"
#include "content/menu/locked_caption.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/front_end/level_grid.h"
#include "game/front_end/level_stars.h"
#include "game/front_end/unavailable_level.h"
#include "game/ride/star_rating.h"

using engine::Vec2;

namespace content {

engine::GameObject* LevelGridBuilder::Build(engine::GameObject* screen, const Layout& layout,
                                            Choose choose) {
  engine::GameObject* grid = kit_.Screen(layout.name, screen, true);
  grid->transform()->SetLocalPosition(engine::Vec3(layout.at.x, layout.at.y, 0.0f));
  auto* arrange = grid->AddComponent<GridLayout>();
  arrange->columns = layout.columns;
  arrange->cell = layout.cell;
  auto* rules = grid->AddComponent<LevelGrid>();
  // The page size depends on the number of entries as well as on the cells that fit, columns times
  // rows.
  rules->pageSize = LevelGrid::PageSizeFor(layout.entries, layout.columns * layout.rows);
  // The index names the object and the level is what gets chosen: with firstLevel 31, the third
  // entry is "Level2" and opens level 33.
  for (int i = 0; i < layout.entries; ++i) Entry(grid, i, layout.firstLevel + i, layout, choose);
  return grid;
}

// The button's label is the entry's first child and the lock overlay its second, which is how
// the controllers unlock it.
void LevelGridBuilder::Entry(engine::GameObject* grid, int index, int level, const Layout& layout,
                             const Choose& choose) {
  const Vec2 cell = layout.cell;
  // The free coins entry keeps an empty label object, which serves as the parent of its coin and
  // text.
  std::string label = level == LevelNames::kFreeCoinsLevel ? "" : LevelNames::Number(level);
  // The callback is copied into the click handler, because the reference passed in may be gone by
  // the time of a click.
  engine::Button* entry = kit_.TextButton(
      "Level" + std::to_string(index), grid, {anchor::kCentre, Vec2(0.0f), cell}, layout.style,
      label, [choose, level] { choose(level); }, 56.0f);
  // Each entry starts locked and can't be clicked until a controller unlocks it.
  entry->interactable = false;
  engine::GameObject* o = entry->gameObject();
  if (level == LevelNames::kFreeCoinsLevel) {
    // The coin and its text go under the label, not under the entry. They belong to the caption
    // given to LockedCaption below, and the lock keeps its place as the entry's second child.
    engine::GameObject* caption = o->transform()->GetChild(0)->gameObject();
    kit_.Picture("Coin", caption, {anchor::kCentre, Vec2(0.0f, 14.0f), Vec2(56.0f)},
                 MenuArt::Coin(56))
        ->raycastTarget = false;
    kit_.Label("Free", caption, {anchor::kBottom, Vec2(0.0f, 14.0f), Vec2(cell.x, 26.0f)},
               "FREE COINS", 20.0f);
  }
  // Nothing may be added directly to the entry between the label and this picture, or the child
  // order would shift. The steps below also need the finished lock object.
  engine::Image* lock =
      kit_.Picture("Lock", o, {anchor::kCentre, Vec2(0.0f), cell},
                   MenuArt::LockOverlay(static_cast<int>(cell.x), static_cast<int>(cell.y)));
  lock->raycastTarget = false;
  auto* caption = o->AddComponent<LockedCaption>();
  caption->caption = o->transform()->GetChild(0)->gameObject();
  caption->lockOverlay = lock->gameObject();
  if (!levels_.IsAvailable(level)) MarkUnavailable(entry, lock->gameObject(), cell);
  AddStars(o, level, lock->gameObject());
}

// The stars of the level's best time along the entry's bottom edge, shown once it unlocks.
void LevelGridBuilder::AddStars(engine::GameObject* entry, int level, engine::GameObject* lock) {
  // Entries without level data, or whose level isn't regular, get no stars at all.
  const LevelData* data = levels_.Find(level);
  if (!data || !data->IsRegular()) return;
  constexpr int kStarSize = 30;
  auto* stars = entry->AddComponent<LevelStars>();
  stars->level = level;
  stars->levelSeconds = data->time;
  stars->starTimes = data->stars;
  stars->lockOverlay = lock;
  stars->stars.lit = MenuArt::Star(kStarSize, true);
  stars->stars.unlit = MenuArt::Star(kStarSize, false);
  for (int i = 0; i < StarRating::kMaxStars; ++i) {
    // Steps of 34 pixels put the stars at -34, 0 and 34, which is centred for three of them;
    // another count would need a different offset.
    const Vec2 at{static_cast<float>(i - 1) * (kStarSize + 4.0f), 6.0f};
    engine::Image* star = kit_.Picture("Star" + std::to_string(i), entry,
                                       {anchor::kBottom, at, Vec2(kStarSize)}, stars->stars.unlit);
    star->raycastTarget = false;
    stars->stars.stars[static_cast<size_t>(i)] = star;
  }
}

// A level whose file is missing or broken stays locked with a notice (the catalogue has
// already logged why).
void LevelGridBuilder::MarkUnavailable(engine::Button* entry, engine::GameObject* lock, Vec2 cell) {
  // The notice is created after the label and the lock, so their child positions stay as they
  // were.
  auto* hold = entry->gameObject()->AddComponent<UnavailableLevel>();
  hold->button = entry;
  hold->lockOverlay = lock;
  hold->notice =
      kit_.Label("Unavailable", entry->gameObject(),
                 {anchor::kBottom, Vec2(0.0f, 8.0f), Vec2(cell.x, 22.0f)}, "UNAVAILABLE", 16.0f)
          ->gameObject();
}

// The grid must come from Build, since its LevelGrid is used directly. The tabs are appended to
// pageTabs in page order, so call this once per grid; a second call would add four more.
std::array<engine::Button*, 4> LevelGridBuilder::AddPageTabs(engine::GameObject* screen,
                                                             engine::GameObject* grid, Vec2 at,
                                                             Turn turn) {
  const char* names[] = {"Easy", "Medium", "Hard", "Impossible"};
  const char* labels[] = {"EASY", "MEDIUM", "HARD", "IMPOSSIBLE"};
  std::array<engine::Button*, 4> tabs{};
  auto* rules = grid->GetComponent<LevelGrid>();
  for (int p = 0; p < 4; ++p) {
    // The tabs' centres lie at -345, -115, 115 and 345 around the given point, and a width of 210
    // leaves 20 between neighbours. Each handler keeps its own copy of the page number, 0 to 3.
    tabs[static_cast<size_t>(p)] = kit_.TextButton(
        names[p], screen,
        {anchor::kTop, at + Vec2(-345.0f + 230.0f * static_cast<float>(p), 0.0f),
         Vec2(210.0f, kThumbSide)},
        ButtonStyle::Dark, labels[p], [turn, p] { turn(p); }, 28.0f);
    rules->pageTabs.emplace_back(tabs[static_cast<size_t>(p)]->gameObject());
  }
  return tabs;
}

// Needs the grid from Build as well. The arrow objects are stored in its LevelGrid as the previous
// and next page controls, and the actions are moved into the buttons.
void LevelGridBuilder::AddArrows(engine::GameObject* screen, engine::GameObject* grid,
                                 WidgetKit::Action left, WidgetKit::Action right) {
  auto* rules = grid->GetComponent<LevelGrid>();
  rules->previousPage =
      kit_.IconButton("Left", screen, {anchor::kLeft, Vec2(40.0f, -40.0f), Vec2(96.0f)},
                      ButtonStyle::Dark, Icon::Left, std::move(left))
          ->gameObject();
  rules->nextPage =
      kit_.IconButton("Right", screen, {anchor::kRight, Vec2(-40.0f, -40.0f), Vec2(96.0f)},
                      ButtonStyle::Dark, Icon::Right, std::move(right))
          ->gameObject();
}

}  // namespace content
