/*
 * Works out how level entries are divided into pages, shows one page at a time and opens the
 * unlocked entries. The static functions work on any grid object or entry list, while the
 * component reads the page on show back from which entries are active. That way its tabs and
 * arrows follow a page turned by another caller without being told.
 */
#include "game/front_end/level_grid.h"

#include <algorithm>

#include "engine/anim/tween_position.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_helpers.h"

namespace {

// Only on a change, as it runs every frame.
void Offer(const engine::Ref<engine::GameObject>& object, bool offered) {
  if (object && object->activeSelf() != offered) engine::SetActive(object, offered);
}

}  // namespace

// Both divisions round up. For 25 entries at 10 a screen, 3 pages are needed and the size is 27 /
// 3 = 9, giving pages of 9, 9 and 7. For 50 entries the page count is capped at 4 and the size
// grows to 53 / 4 = 13.
int LevelGrid::PageSizeFor(int entries, int perScreen) {
  if (entries <= 0 || perScreen <= 0) return kDefaultPageSize;
  // More levels than four screens hold crowd each page rather than fall off the last one.
  const int pages = std::min(kPages, (entries + perScreen - 1) / perScreen);
  return (entries + pages - 1) / pages;
}

int LevelGrid::PageSizeOf(const engine::GameObject* grid) {
  const LevelGrid* own = grid ? grid->GetComponent<LevelGrid>() : nullptr;
  return own && own->pageSize > 0 ? own->pageSize : kDefaultPageSize;
}

// The last page may be partly filled: 25 entries at 10 a page give 34 / 10 = 3 pages.
int LevelGrid::PagesHolding(int entryCount, int pageSize) {
  if (entryCount <= 0 || pageSize <= 0) return 0;
  return std::min(kPages, (entryCount + pageSize - 1) / pageSize);
}

void LevelGrid::ShowPage(const std::vector<engine::GameObject*>& entries, int pageSize, int page) {
  if (page < 0 || page >= kPages || pageSize <= 0) return;
  // With a page size of 10, page 1 covers entries 10 to 19, and `paged` is 40, the first index
  // that belongs to no page.
  const int first = pageSize * page;
  const int last = first + pageSize - 1;
  const int paged = pageSize * kPages;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    engine::GameObject* entry = entries[static_cast<size_t>(i)];
    if (!entry) continue;
    // Entries past the pages belong to none and keep their state.
    if (i >= first && i <= last)
      entry->SetActive(true);
    else if (i < paged)
      entry->SetActive(false);
  }
}

// A count of zero or less opens nothing, and one above the number of entries opens them all.
void LevelGrid::Unlock(engine::GameObject* grid, int count, const std::function<void()>& opened) {
  if (!grid) return;
  const auto& entries = grid->transform()->children();
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    engine::Transform* entry = entries[static_cast<size_t>(i)];
    auto* button = entry->gameObject()->GetComponentInChildren<engine::Button>(true);
    if (i < count) {
      if (opened) opened();
      // Child 1 is the lock overlay; an entry with fewer children has none to hide.
      if (entry->childCount() > 1) entry->GetChild(1)->gameObject()->SetActive(false);
      if (button) button->interactable = true;
    } else if (button) {
      button->interactable = false;
    }
  }
}

engine::TweenPosition* LevelGrid::AttachSlideIn(engine::GameObject* grid) {
  if (!grid) return nullptr;
  return engine::TweenPosition::Attach(grid, engine::Vec3(kSlideFromX, 0.0f, 0.0f),
                                       engine::Vec3(0.0f), kSlideSeconds);
}

std::vector<engine::GameObject*> LevelGrid::Entries() const {
  std::vector<engine::GameObject*> entries;
  for (engine::Transform* child : transform()->children()) entries.push_back(child->gameObject());
  return entries;
}

// The first active entry decides: entry 12 at size 10 is page 1. The lower bound of 1 on the size
// avoids dividing by zero, and the cap keeps an active entry past the pages, such as 45, on page
// 3.
int LevelGrid::page() const {
  const std::vector<engine::GameObject*> entries = Entries();
  const int size = std::max(1, pageSize);
  for (int i = 0; i < static_cast<int>(entries.size()); ++i)
    if (entries[static_cast<size_t>(i)]->activeSelf()) return std::min(i / size, kPages - 1);
  return 0;
}

int LevelGrid::pageCount() const {
  return PagesHolding(transform()->childCount(), pageSize);
}

void LevelGrid::Start() {
  // The grid opens on its first page, so the pages and what is shown agree from the start.
  ShowPage(Entries(), pageSize, 0);
  OfferPages();
}

void LevelGrid::OfferPages() {
  const int pages = pageCount();
  // With 3 pages and page 2 on show, the previous arrow appears and the next one does not, as 2 +
  // 1 is not below 3.
  const int shown = page();
  for (size_t p = 0; p < pageTabs.size(); ++p)
    Offer(pageTabs[p], pages > 1 && static_cast<int>(p) < pages);
  Offer(previousPage, shown > 0);
  Offer(nextPage, shown + 1 < pages);
}
