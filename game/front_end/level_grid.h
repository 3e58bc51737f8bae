// LevelGrid: the rules of a level grid, the one home for the menu's two grids and the level
// selection inside a level. The grid is a scene object whose children are the level entries in
// order; each entry carries a button and its second child is the entry's lock overlay.
//
// - Locks: `Unlock` opens the first entries (lock overlay hidden, button pressable) and keeps
//   the rest from being pressed; an entry is never locked again.
// - Pages: page p shows the entries p × size to p × size + size - 1 and hides the other entries
//   of the first four pages; entries past them keep their state. The page size comes from the
//   entries the grid holds (all of them while they fit on one screen), so the grid's levels
//   fill as few pages as they need. The component placed on a grid offers only the pages that
//   hold entries: a page's tab shows only when its page holds an entry, an arrow only when
//   there is such a page that way, and none at all while one page holds every entry. Pages
//   change whole, so paging never leaves an unlocked level out of reach.
// - Slide-in: the grid slides in from x = 900 to 0 in 0.25 s whenever it opens.
//
// The grid's operations (`ShowPage`, `Unlock`) are static and take the grid object, so the
// controllers apply the same rule to a grid that carries no component (the default page size
// of ten then holds).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class TweenPosition;
}  // namespace engine

class LevelGrid : public engine::Component {
 public:
  static constexpr int kDefaultPageSize = 10;
  static constexpr int kPages = 4;
  static constexpr float kSlideFromX = 900.0f;
  static constexpr float kSlideSeconds = 0.25f;

  int pageSize = kDefaultPageSize;
  // The page tabs, tab p for page p, and the paging arrows; each optional.
  std::vector<engine::Ref<engine::GameObject>> pageTabs;
  engine::Ref<engine::GameObject> previousPage;
  engine::Ref<engine::GameObject> nextPage;

  // The page size for `entries` levels on a screen that holds `perScreen` of them: as few
  // pages as they need, shared out evenly, and never more pages than there are tabs.
  static int PageSizeFor(int entries, int perScreen);
  // The page size of `grid`: its component's, or the default.
  static int PageSizeOf(const engine::GameObject* grid);
  // How many of the pages hold at least one entry of `entryCount`.
  static int PagesHolding(int entryCount, int pageSize);
  // The page `page` of `entries`, shown as the header says; another page number changes nothing.
  static void ShowPage(const std::vector<engine::GameObject*>& entries, int pageSize, int page);
  // Opens the first `count` entries of `grid`, calling `opened` once for each; the others
  // cannot be pressed.
  static void Unlock(engine::GameObject* grid, int count, const std::function<void()>& opened = {});
  static engine::TweenPosition* AttachSlideIn(engine::GameObject* grid);

  // The page on show: the one of the first entry shown (0 when none is).
  int page() const;
  int pageCount() const;

  void Start() override;
  void LateUpdate() override { OfferPages(); }

 private:
  std::vector<engine::GameObject*> Entries() const;
  void OfferPages();
};
