/*
 * Each late update shows the notice exactly when none of the grid's children is itself active.
 */
#include "content/menu/empty_page_notice.h"

namespace content {

void EmptyPageNotice::LateUpdate() {
  if (!grid || !notice) return;
  bool any = false;
  for (engine::Transform* child : grid->transform()->children())
    any = any || child->gameObject()->activeSelf();
  notice->SetActive(!any);
}

}  // namespace content
