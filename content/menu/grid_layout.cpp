/*
 * Places the shown children that have a UIRect around the parent's centre, working everything out
 * afresh on each call.
 */
#include "content/menu/grid_layout.h"

#include <algorithm>
#include <vector>

#include "engine/ui/ui_rect.h"

namespace content {

void GridLayout::Arrange() {
  std::vector<engine::UIRect*> shown;
  for (engine::Transform* child : transform()->children())
    if (child->gameObject()->activeSelf())
      if (auto* rect = child->gameObject()->GetComponent<engine::UIRect>()) shown.push_back(rect);
  if (shown.empty() || columns <= 0) return;
  int count = static_cast<int>(shown.size());
  int cols = std::min(columns, count);
  int rows = (count + columns - 1) / columns;
  engine::Vec2 step = cell + spacing;
  // With 6 children, 4 columns and a step of 174 both ways, there are 2 rows and the origin is
  // (-261, 87). The last row holds 2, so its indent is 174 and its cells sit at x = -87 and 87.
  engine::Vec2 origin(-0.5f * step.x * static_cast<float>(cols - 1),
                      0.5f * step.y * static_cast<float>(rows - 1));
  for (int i = 0; i < count; ++i) {
    engine::UIRect* rect = shown[static_cast<size_t>(i)];
    rect->anchor = rect->pivot = engine::Vec2(0.5f);
    // A short last row is centred under the full ones.
    const int row = i / columns;
    const int inRow = std::min(columns, count - row * columns);
    const float indent = 0.5f * step.x * static_cast<float>(cols - inRow);
    rect->SetPosition(origin + engine::Vec2(indent + step.x * static_cast<float>(i % columns),
                                            -step.y * static_cast<float>(row)));
  }
}

}  // namespace content
